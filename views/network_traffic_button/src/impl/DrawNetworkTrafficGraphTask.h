#pragma once

#include "misc/NetworkTrafficStats.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRunnable>
#include <QSize>

namespace network_traffic_button_impl {

// Draws the traffic graph (TCP and UDP, sent and received) of a copy of the statistics
// into an image of a given pixel size; run on the thread pool, or called directly.
class DrawNetworkTrafficGraphTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    enum GraphLayoutType
    {
        Row = 0,
        Column = 1,
        Grid = 2,
    };

    DrawNetworkTrafficGraphTask(const NetworkTrafficStats &stats, const QSize &size, bool isDarkMode);

    void run() override;
    void runMonitored();

    QImage drawStatsGraphImage() const;
    QList<QImage> drawTimelineImages() const;
    QImage drawTimelineImage(const QList<qint64> &timeline, qint64 maxTimelineSize, qint64 maxValue,
                             const QSize &size, const QString &label) const;
    QString bytesPerSecond(const QList<qint64> &timeline) const;
    static qint64 maxInTimeline(const QList<qint64> &timeline);
    // A seventh of the image's width, at most 20 pixels.
    static int labelFontPixelSize(int imageWidth);
    QSize timelineImageSize() const;
    GraphLayoutType graphLayoutType() const;

    const QColor &backgroundColor() const { return m_backgroundColor; }
    const QColor &graphColor() const { return m_graphColor; }
    const QColor &textColor() const { return m_textColor; }

signals:
    void done(const QImage &image);

private:
    NetworkTrafficStats m_stats;
    QSize m_size;
    QColor m_backgroundColor;
    QColor m_graphColor;
    QColor m_textColor;
};

} // namespace network_traffic_button_impl
