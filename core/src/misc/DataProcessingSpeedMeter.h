#pragma once

#include <QList>
#include <QObject>

#include "misc/DataProcessingProgressInfo.h"

class QTimer;

// Measures the speed of one running transfer as the mean bytes per second over the
// last one to ten seconds. Lives on a thread with an event loop.
class DataProcessingSpeedMeter : public QObject
{
    Q_OBJECT

public:
    explicit DataProcessingSpeedMeter(QObject *parent = nullptr);

    void onProgress(qint64 bytesDone, qint64 bytesTotal);
    // Pause: the window restarts, the counts stay.
    void suspend();
    // Start over: counts and window cleared.
    void reset();

    qint64 bytesDone() const { return m_bytesDone; }
    qint64 bytesTotal() const { return m_bytesTotal; }
    qint64 bytesPerSecond() const;
    DataProcessingProgressInfo info() const;
    double progress() const;
    // The progress line of info().
    QString toString() const;

signals:
    void updated();

private slots:
    void shiftSummarizedIncrementsLeft();

private:
    static constexpr int MaxWindowSize = 10;

    void createAndStartShiftTimer();
    void deleteShiftTimer();

    qint64 m_bytesDone = 0;
    qint64 m_bytesTotal = 0;
    QList<qint64> m_summarizedIncrements{0};
    QTimer *m_shiftTimer = nullptr;
};
