#include "impl/Graphics2D_qt.h"

#include <QHash>
#include <QPainter>

namespace tex {

namespace {

// Bounded: formulas come from messages and may use any characters.
constexpr qsizetype kMaxCachedPaths = 2048;

// Outlines at the reference size; filled rather than drawn as text so that antialiased
// edges keep the colour on any background, and so that any stretch stays exact.
const QPainterPath &outline(const QFont &font, const QString &text)
{
    static QHash<QString, QPainterPath> cache;
    const QString key = font.key() + QLatin1Char('\x1f') + text;
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        if (cache.size() >= kMaxCachedPaths)
            cache.clear();
        QFont reference = font;
        reference.setPixelSize(Graphics2D_qt::ReferencePixelSize);
        QPainterPath path;
        path.addText(QPointF(0, 0), reference, text);
        it = cache.insert(key, path);
    }
    return it.value();
}

} // namespace

Graphics2D_qt::Graphics2D_qt(QPainter *painter)
    : m_painter(painter)
{
}

void Graphics2D_qt::setColor(std::uint32_t argb)
{
    m_color = argb;
}

void Graphics2D_qt::drawGlyphs(const QFont &font, const QString &text, double x, double y, double pixelSize,
                               double sx, double sy)
{
    if (pixelSize <= 0)
        return;
    const double scale = pixelSize / ReferencePixelSize;
    const QPainterPath &path = outline(font, text);
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing);
    m_painter->translate(x, y);
    m_painter->scale(scale * sx, scale * sy);
    m_painter->fillPath(path, QColor::fromRgba(m_color));
    m_painter->restore();
}

void Graphics2D_qt::fillRect(const QRectF &rect)
{
    m_painter->fillRect(rect, QColor::fromRgba(m_color));
}

void Graphics2D_qt::strokePath(const QPainterPath &path, double width)
{
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(QColor::fromRgba(m_color), width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawPath(path);
    m_painter->restore();
}

} // namespace tex
