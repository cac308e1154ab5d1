#pragma once

#include <QColor>

#include <memory>

class QPainter;

namespace tex {
class TeXRender;
}

// A parsed formula, made by LaTeXParser::parse and owned by its caller. GUI thread only.
class LatexRenderer
{
public:
    explicit LatexRenderer(tex::TeXRender *render);
    ~LatexRenderer();
    Q_DISABLE_COPY_MOVE(LatexRenderer)

    // In pixels.
    int getWidth() const;
    int getHeight() const;
    // With the top-left corner at the painter's origin.
    void draw(QPainter *painter) const;
    // Recolours without parsing again.
    void setTextColor(const QColor &color);

private:
    std::unique_ptr<tex::TeXRender> m_render;
};
