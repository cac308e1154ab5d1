/*
 * Renders in device pixels and attaches the pixel ratio only at the end. The width is split evenly
 * into one outlined cell per row, and drawPingsGraph() fills each non-empty row's cell from the
 * right until the values or the space run out. A bar's height follows the clamped value, its
 * colour the original one.
 */
#include "PingScoresIndicatorDrawer.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>

namespace {

// The value at which a bar reaches full cell height; larger ones are cut to it.
constexpr int MaxChartedPingTime = 512;

} // namespace

PingScoresIndicatorDrawer::PingScoresIndicatorDrawer(const QList<QList<qint16>> &pingScores)
    : m_pingScores(pingScores)
{
}

QColor PingScoresIndicatorDrawer::penColorByPingTime(int pingTime)
{
    // Bounds are inclusive and tested in ascending order, so 127 is green and 128 yellow. Negative
    // values also land in the first band.
    if (pingTime <= 127)
        return QColor(0x008000);
    if (pingTime <= 255)
        return QColor(0xFFFF00);
    if (pingTime <= 383)
        return QColor(0xFF8000);
    if (pingTime <= 511)
        return QColor(0xFF4040);
    return QColor(0xFF00FF);
}

QImage PingScoresIndicatorDrawer::createImage(const QSize &size, double devicePixelRatio) const
{
    if (size.width() <= 0 || size.height() <= 0 || m_pingScores.isEmpty())
        return QImage();
    const double ratio = qMax(devicePixelRatio, 1.0);
    QImage image(qRound(size.width() * ratio), qRound(size.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    // Also covers an image that could not be allocated, on which no painter could work.
    if (image.isNull())
        return image;
    image.fill(QColor(0x486787));

    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0x75A8DC), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));

    const int n = m_pingScores.size();
    // One pixel is kept back for the last outline. An image 101 wide with 4 rows gives cells of
    // 25, so neighbours share an outline: the first ends at 25.5, where the second begins.
    const double cellWidth = (image.width() - 1.0) / n;
    for (int i = 0; i < n; ++i) {
        // The half-pixel offset centres the one-pixel pen on whole pixels.
        const QRectF cell(0.5 + i * cellWidth, 0.5, cellWidth, image.height() - 1.0);
        painter.drawRect(cell);
        // The inset of half a pen width keeps the bars off the outline.
        if (!m_pingScores.at(i).isEmpty())
            drawPingsGraph(&painter, cell.adjusted(0.5, 0.5, -0.5, -0.5), 1.0, m_pingScores.at(i));
    }
    painter.end();
    // Set after painting; earlier, the painter would have scaled the device-pixel coordinates
    // again.
    image.setDevicePixelRatio(ratio);
    return image;
}

void PingScoresIndicatorDrawer::drawPingsGraph(QPainter *painter, const QRectF &rect, double lineWidth,
                                               const QList<qint16> &pingScores) const
{
    painter->save();
    painter->setClipRect(rect, Qt::ReplaceClip);
    QPen pen(Qt::SolidPattern, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin);
    const double bottom = rect.top() + rect.height();
    double x = rect.right() - lineWidth / 2;
    for (auto it = pingScores.crbegin(); it != pingScores.crend(); ++it) {
        // Stops once a bar would lie wholly left of the cell: a cell 24 wide takes the 24 newest
        // values at line width 1, and older ones are left out.
        if (rect.left() >= x + lineWidth / 2)
            break;
        const int value = *it;
        const int clamped = std::clamp(value, 0, MaxChartedPingTime);
        // In a cell 20 high, 128 gives 128 * 20 / 512 = 5. The minimum of 1 keeps zero and
        // negative values visible.
        const double barHeight = qMax(clamped * rect.height() / MaxChartedPingTime, 1.0);
        pen.setColor(penColorByPingTime(value));
        painter->setPen(pen);
        painter->drawLine(QPointF(x, bottom), QPointF(x, bottom - barHeight));
        x -= lineWidth;
    }
    // Drops this cell's clip and pen, which would otherwise cut off and recolour the next cell's
    // outline.
    painter->restore();
}
