/*
 * Draws a caption in two layers: blurred black copies of the text form the halo, and sharp white
 * text goes on top. The constructor renders at once, so an item holds its finished image from the
 * start.
 */
#include "CaptionCacheItem.h"

#include "color/BlurFilter.h"
#include "color/HslFilter.h"
#include "image/ImageUtil.h"
#include "time_util/GreenTimerClock.h"

#include <QFont>
#include <QPainter>

// Members initialise in declaration order, so the last access is read after the rendering.
CaptionCacheItem::CaptionCacheItem(const CaptionCacheKey &key)
    : m_key(key)
    , m_image(render(key.text(), key.size()))
    , m_lastAccess(GreenTimerClock::nowInMillis())
{
}

void CaptionCacheItem::touch()
{
    m_lastAccess = GreenTimerClock::nowInMillis();
}

QImage CaptionCacheItem::render(const QString &text, const QSize &size)
{
    const int width = size.width();
    const int height = size.height();
    if (width <= 0 || height <= 0)
        return QImage();

    // For 200 x 20 the text is made for a height of 16 and shrunk if wider than 180.
    QImage textImage = ImageUtil::textLineToImage(text, QFont(), Qt::black, qRound(0.8 * height));
    if (textImage.width() > 0.9 * width)
        textImage = textImage.scaledToWidth(static_cast<int>(0.9 * width), Qt::SmoothTransformation);

    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return canvas;
    canvas.fill(0);
    const int x = qRound((width - textImage.width()) * 0.5);
    const int y = qRound((height - textImage.height()) * 0.5);
    {
        // The block ends this painter before the canvas is blurred and replaced.
        QPainter painter(&canvas);
        for (const QPoint &offset : {QPoint(0, 0), QPoint(0, -1), QPoint(-1, 0), QPoint(1, 0), QPoint(0, 1)})
            painter.drawImage(QPoint(x, y) + offset, textImage);
    }
    const QImage whiteText = HslFilter(0, 0, 0, Qt::white).apply(textImage);
    canvas = BlurFilter::apply(canvas, canvas.rect(), 2, false);
    QPainter painter(&canvas);
    painter.drawImage(x, y, whiteText);
    // The half-opaque second pass strengthens the soft glyph edges: a white coverage of 0.5
    // becomes 0.625.
    painter.setOpacity(0.5);
    painter.drawImage(x, y, whiteText);
    return canvas;
}
