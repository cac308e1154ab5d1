/*
 * Rounds a box's fractional size up to whole pixels, adds the margin and draws the box from its
 * baseline.
 */
#include "impl/TeXRender.h"

#include "impl/Graphics2D_qt.h"

#include <algorithm>
#include <cmath>

namespace tex {

TeXRender::TeXRender(BoxPtr box, float textSize, std::uint32_t foreground)
    : m_box(std::move(box))
    , m_textSize(textSize)
    , m_foreground(foreground)
{
}

int TeXRender::getWidth() const
{
    return int(std::ceil(std::max(0.0, m_box->width))) + 2 * Inset;
}

int TeXRender::getHeight() const
{
    // Height and depth are summed before rounding: 10.2 and 3.1 give 14 + 2 * 2 = 18.
    return int(std::ceil(std::max(0.0, m_box->height + m_box->depth))) + 2 * Inset;
}

int TeXRender::getBaseline() const
{
    return int(std::ceil(std::max(0.0, m_box->height))) + Inset;
}

void TeXRender::draw(Graphics2D_qt &g, int x, int y) const
{
    g.setColor(m_foreground);
    m_box->draw(g, x + Inset, y + Inset + std::max(0.0, m_box->height));
}

} // namespace tex
