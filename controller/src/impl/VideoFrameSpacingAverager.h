#pragma once

#include <QImage>
#include <QList>
#include <QObject>

namespace controller_impl {

// Evens out the arrival jitter of decoded pictures: queues them (at most 20) and hands
// them on one by one at the average arrival interval of the last 50, a little faster
// while pictures pile up.
class VideoFrameSpacingAverager : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxArrivalTimes = 50;
    static constexpr int MaxQueuedImages = 20;

    explicit VideoFrameSpacingAverager(QObject *parent);

    void onVideoFrame(const QImage &videoFrame);
    double averageIntervalInMillis() const;
    // The delay before the next hand-out when `queued` pictures wait: at least 1 ms.
    static int nextDelayInMillis(double averageIntervalInMillis, qsizetype queued);
    qsizetype queuedCount() const { return m_images.size(); }

    // Arrival times in milliseconds since the epoch; for tests.
    void setArrivalTimesForTesting(const QList<qint64> &arrivalTimes) { m_arrivalTimes = arrivalTimes; }
    const QList<qint64> &arrivalTimes() const { return m_arrivalTimes; }

signals:
    void videoFrameDispensed(const QImage &videoFrame);

public slots:
    void onService();

private:
    QList<qint64> m_arrivalTimes;
    QList<QImage> m_images;
};

} // namespace controller_impl
