/*
 * Paints a box tree by drawing a box's own glyphs, rules and strokes, then its children, adding
 * each offset to the origin passed down.
 */
#include "impl/Box.h"

#include "impl/Graphics2D_qt.h"

namespace tex {

void Box::draw(Graphics2D_qt &g, double x, double y) const
{
    for (const Glyphs &run : glyphs)
        g.drawGlyphs(run.font, run.text, x + run.x, y + run.y, run.size, run.sx, run.sy);
    for (const Rule &rule : rules)
        g.fillRect(rule.rect.translated(x, y));
    for (const Stroke &stroke : strokes)
        g.strokePath(stroke.path.translated(x, y), stroke.width);
    for (const Child &child : children)
        child.box->draw(g, x + child.x, y + child.y);
}

} // namespace tex
