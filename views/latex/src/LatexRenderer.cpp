/*
 * Wraps a laid-out formula for Qt callers: it takes ownership of the render it is given and
 * forwards size, colour and painting to it.
 */
#include "LatexRenderer.h"

#include "impl/Graphics2D_qt.h"
#include "impl/TeXRender.h"

LatexRenderer::LatexRenderer(tex::TeXRender *render)
    : m_render(render)
{
}

// Defined here because deleting the render needs its complete type.
LatexRenderer::~LatexRenderer() = default;

int LatexRenderer::getWidth() const
{
    return m_render->getWidth();
}

int LatexRenderer::getHeight() const
{
    return m_render->getHeight();
}

void LatexRenderer::draw(QPainter *painter) const
{
    tex::Graphics2D_qt g(painter);
    m_render->draw(g, 0, 0);
}

void LatexRenderer::setTextColor(const QColor &color)
{
    m_render->setForeground(color.rgba());
}
