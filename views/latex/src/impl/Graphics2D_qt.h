#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <cstdint>

class QPainter;

namespace tex {

// The drawing surface of formulas over a QPainter; everything is drawn in one colour.
class Graphics2D_qt
{
public:
    explicit Graphics2D_qt(QPainter *painter);

    void setColor(std::uint32_t argb);
    std::uint32_t color() const { return m_color; }

    // Text on a baseline at (x, y), `pixelSize` high, stretched by sx and sy.
    void drawGlyphs(const QFont &font, const QString &text, double x, double y, double pixelSize, double sx = 1,
                    double sy = 1);
    void fillRect(const QRectF &rect);
    void strokePath(const QPainterPath &path, double width);

    // Glyphs are drawn and measured at this pixel size and scaled.
    static constexpr int ReferencePixelSize = 100;

private:
    QPainter *m_painter;
    std::uint32_t m_color = 0xFF000000;
};

} // namespace tex
