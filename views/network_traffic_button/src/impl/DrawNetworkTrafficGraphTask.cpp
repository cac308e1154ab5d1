/*
 * Renders four timelines into tiles and joins the tiles into one image with separators and a
 * frame. The aspect ratio of the requested size picks the layout, which gives the tile size; all
 * tiles share one vertical scale, and each carries a label with its recent rate. Statistics, size
 * and colours are fixed at construction, so drawing needs no widget or palette and can run on a
 * pool thread. There run hands the image out through the done signal; a direct caller uses
 * drawStatsGraphImage instead.
 */
#include "impl/DrawNetworkTrafficGraphTask.h"

#include "ExecutionMonitor.h"
#include "misc/DataSizeFormatter.h"

#include <QPainter>
#include <QPolygonF>
#include <QTextOption>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace network_traffic_button_impl {

DrawNetworkTrafficGraphTask::DrawNetworkTrafficGraphTask(const NetworkTrafficStats &stats, const QSize &size,
                                                         bool isDarkMode)
    : m_stats(stats)
    , m_size(size)
    , m_backgroundColor(isDarkMode ? QColor(0x20, 0x30, 0x30) : QColor(0xF8, 0xF8, 0xF0))
    , m_graphColor(isDarkMode ? QColor(0x30, 0x60, 0x30) : QColor(0x80, 0xB0, 0x80))
    , m_textColor(isDarkMode ? QColor(0xA0, 0xD0, 0x40) : QColor(0x40, 0x40, 0x40))
{
    // The pool deletes the task after run, so a receiver in another thread must not reach back to
    // it.
    setAutoDelete(true);
}

void DrawNetworkTrafficGraphTask::run()
{
    ExecutionMonitor::execute([this] { runMonitored(); });
}

void DrawNetworkTrafficGraphTask::runMonitored()
{
    emit done(drawStatsGraphImage());
}

DrawNetworkTrafficGraphTask::GraphLayoutType DrawNetworkTrafficGraphTask::graphLayoutType() const
{
    // Both limits belong to the grid: 300x100 gives exactly 3.0 and stays Grid, 301x100 becomes
    // Row. A height of zero counts as ratio 0 and gives Column.
    const double ratio = m_size.height() > 0 ? double(m_size.width()) / double(m_size.height()) : 0.0;
    if (ratio < 1.0)
        return Column;
    if (ratio > 3.0)
        return Row;
    return Grid;
}

QSize DrawNetworkTrafficGraphTask::timelineImageSize() const
{
    const int w = m_size.width();
    const int h = m_size.height();
    switch (graphLayoutType()) {
    case Row:
        return QSize(w / 4, h);
    case Column:
        return QSize(w, h / 4);
    case Grid:
        return QSize(w / 2, h / 2);
    }
    // Reached only if the layout is none of the three enum values.
    qCritical() << "Unhandled case:" << int(graphLayoutType());
    return QSize(w / 2, h / 2);
}

qint64 DrawNetworkTrafficGraphTask::maxInTimeline(const QList<qint64> &timeline)
{
    return timeline.isEmpty() ? 0 : *std::max_element(timeline.cbegin(), timeline.cend());
}

int DrawNetworkTrafficGraphTask::labelFontPixelSize(int imageWidth)
{
    // Rounded, then held within 1 to 20: 74 / 7 = 10.57 gives 11, and a width of 3 gives 1, since
    // a font's pixel size must be positive.
    return std::max(1, std::min(int(std::lround(imageWidth / 7.0)), 20));
}

QString DrawNetworkTrafficGraphTask::bytesPerSecond(const QList<qint64> &timeline) const
{
    qint64 value = 0;
    if (!timeline.isEmpty()) {
        // Only the newest samples count, and they stand at the end of the list; a shorter list is
        // averaged over its own length.
        const qsizetype count = std::min<qsizetype>(timeline.size(), 10);
        qint64 sum = 0;
        for (qsizetype i = timeline.size() - count; i < timeline.size(); ++i)
            sum += timeline.at(i);
        // Whole-number division comes before the scaling: samples 1 and 2 at 200 ms give 3 / 2 =
        // 1, then 1 * 5 = 5 bytes per second.
        value = sum / count;
        if (m_stats.intervalInMillis() > 0)
            value *= 1000 / m_stats.intervalInMillis();
        else
            qCritical() << "m_stats.intervalInMillis() == 0";
    }
    return DataSizeFormatter::format(value).remove(QLatin1Char(' ')) + QStringLiteral("ps");
}

QList<QImage> DrawNetworkTrafficGraphTask::drawTimelineImages() const
{
    const QList<const QList<qint64> *> timelines{&m_stats.tcpSentTimeline(), &m_stats.tcpReceivedTimeline(),
                                                 &m_stats.udpSentTimeline(), &m_stats.udpReceivedTimeline()};
    // In the same order as the timelines above, since the loop pairs them by index.
    const QStringList labels{QStringLiteral("T\u25B2"), QStringLiteral("T\u25BC"), QStringLiteral("U\u25B2"),
                             QStringLiteral("U\u25BC")};
    // One maximum for all four keeps the heights comparable between tiles. It stays 0 when there
    // is no traffic, and then no area is drawn.
    qint64 scale = 0;
    for (const QList<qint64> *timeline : timelines)
        scale = std::max(scale, maxInTimeline(*timeline));
    const QSize size = timelineImageSize();
    QList<QImage> images;
    for (int i = 0; i < 4; ++i) {
        images.append(drawTimelineImage(*timelines.at(i), m_stats.maxTimelineSize(), scale, size,
                                        labels.at(i) + bytesPerSecond(*timelines.at(i))));
    }
    return images;
}

QImage DrawNetworkTrafficGraphTask::drawTimelineImage(const QList<qint64> &timeline, qint64 maxTimelineSize,
                                                      qint64 maxValue, const QSize &size, const QString &label) const
{
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared before anything is painted.
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), m_backgroundColor);
    const int w = size.width();
    const int h = size.height();
    // Also guards the division by maxValue below.
    if (maxValue > 0) {
        painter.setPen(m_graphColor);
        painter.setBrush(m_graphColor);
        // A single point would divide by zero: it stands at the right edge.
        const double step = maxTimelineSize > 1 ? w / (double(maxTimelineSize) - 1.0) : 0.0;
        QPolygonF polygon;
        polygon.append(QPointF(w, h));
        qsizetype i = 0;
        // Walks from the newest sample at the right edge to the left. With h = 100, a value of 50
        // and a maximum of 100, the point lies at y = 50.
        for (auto it = timeline.crbegin(); it != timeline.crend(); ++it, ++i)
            polygon.append(QPointF(w - double(i) * step, h - (qint64(h) * *it) / maxValue));
        // Down to the bottom under the oldest sample first, so that a timeline shorter than
        // the graph ends there instead of slanting to the left edge.
        if (!timeline.isEmpty())
            polygon.append(QPointF(polygon.last().x(), h));
        polygon.append(QPointF(0, h));
        painter.drawPolygon(polygon, Qt::OddEvenFill);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(m_textColor);
    QFont font = painter.font();
    font.setPixelSize(labelFontPixelSize(w));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    // Drawn after the area so that the text stays readable on top of it.
    painter.drawText(QRectF(image.rect()), QLatin1Char(' ') + label, QTextOption());
    return image;
}

QImage DrawNetworkTrafficGraphTask::drawStatsGraphImage() const
{
    const int W = m_size.width();
    const int H = m_size.height();
    if (m_size.isEmpty())
        return QImage();
    const QList<QImage> timelines = drawTimelineImages();
    QImage image(m_size, QImage::Format_ARGB32);
    image.fill(0);
    QPainter painter(&image);
    int x = 0;
    int y = 0;
    for (const QImage &timeline : timelines) {
        // Starts a new line once half a tile would stick out. At 320x200 the tiles are 160 wide:
        // the third would begin at x = 320, so it moves to x = 0, y = 100.
        if (x + timeline.width() / 2 > W) {
            x = 0;
            y += timeline.height();
        }
        painter.drawImage(x, y, timeline);
        x += timeline.width();
    }
    painter.setPen(m_graphColor);
    switch (graphLayoutType()) {
    // The W / 4 > 0 test keeps the loop from running forever on widths below 4, where the step
    // would be zero.
    case Row:
        for (int lineX = W / 4; lineX < W + W / 8 && W / 4 > 0; lineX += W / 4)
            painter.drawLine(lineX, 0, lineX, H);
        break;
    case Column:
        for (int lineY = H / 4; lineY < H + H / 8 && H / 4 > 0; lineY += H / 4)
            painter.drawLine(0, lineY, W, lineY);
        break;
    case Grid:
        painter.drawLine(W / 2, 0, W / 2, H);
        painter.drawLine(0, H / 2, W, H / 2);
        break;
    }
    // The outline of a rectangle ends at x + width, so the right side of a 400 pixel image is
    // drawn at x = 398.
    painter.drawRect(0, 0, W - 2, H - 2);
    return image;
}

} // namespace network_traffic_button_impl
