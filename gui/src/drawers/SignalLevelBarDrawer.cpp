/*
 * Splits the bar into equal segments and paints them in order, taking each lit colour from
 * fillColor(). The level becomes a count of lit segments, whose fraction is drawn as a partly
 * filled segment.
 */
#include "drawers/SignalLevelBarDrawer.h"

#include "color/HslFilter.h"

#include <QPainter>

QColor SignalLevelBarDrawer::fillColor(int segmentIndex) const
{
    const int n = m_numberOfSegments;
    // Segment 5 of 10 turns by 90, so the filter gets 45 - 90 = -45. A count of zero skips the
    // division.
    const int turn = n != 0 ? qRound(static_cast<double>(segmentIndex) / n * 180) : 0;
    return HslFilter(45 - turn, 0, m_darkTheme ? 0 : -30, QColor()).apply(QColor(0, 255, 0));
}

QImage SignalLevelBarDrawer::draw() const
{
    QImage image(m_imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int n = m_numberOfSegments;
    if (n <= 0 || image.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const bool horizontal = m_orientation == Qt::Horizontal;
    const double length = horizontal ? m_imageSize.width() : m_imageSize.height();
    // There is one gap fewer than segments: 64 pixels, 10 segments and spacing 2 give (64 - 18) /
    // 10 = 4.6.
    const double segment = (length - (n - 1) * m_spacing) / n;
    double level = m_signalLevel;
    if (!(level >= 0)) // negative or not a number
        level = 0;
    else if (level > 1)
        level = 1;
    const double lit = n * level;

    for (int i = 0; i < n; ++i) {
        const double offset = (segment + m_spacing) * i;
        // Image rows count downwards, so a vertical bar subtracts the offset from the height to
        // start at the bottom.
        const QRectF rect = horizontal
            ? QRectF(offset, 0, segment, m_imageSize.height())
            : QRectF(0, m_imageSize.height() - offset - segment, m_imageSize.width(), segment);
        const QColor color = fillColor(i);
        // With 10 segments and level 0.25, lit is 2.5: segments 0 and 1 are full, segment 2 is
        // faded first and then half covered below, the rest stay faded.
        painter.fillRect(rect, lit > i + 1 ? color : m_fadeColor);
        if (lit <= i + 1 && lit > i) {
            const double part = (lit - i) * segment;
            const QRectF litRect = horizontal ? QRectF(rect.left(), rect.top(), part, rect.height())
                                              : QRectF(rect.left(), rect.bottom() - part, rect.width(), part);
            painter.fillRect(litRect, color);
        }
    }
    painter.end();
    return image;
}
