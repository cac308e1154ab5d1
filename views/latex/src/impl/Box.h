#pragma once

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

namespace tex {

class Graphics2D_qt;

// A laid-out piece of a formula: an origin on its baseline, the width to the right, the
// height above and the depth below the baseline (pixels), and what it draws, placed
// relative to its origin with y growing downwards.
struct Box
{
    struct Glyphs
    {
        QFont font;
        QString text;
        double size = 0;
        double sx = 1;
        double sy = 1;
        double x = 0;
        double y = 0;
    };
    struct Rule
    {
        QRectF rect;
    };
    struct Stroke
    {
        QPainterPath path;
        double width = 0;
    };
    struct Child
    {
        std::shared_ptr<const Box> box;
        double x = 0;
        double y = 0;
    };

    double width = 0;
    double height = 0;
    double depth = 0;
    std::vector<Glyphs> glyphs;
    std::vector<Rule> rules;
    std::vector<Stroke> strokes;
    std::vector<Child> children;

    void draw(Graphics2D_qt &g, double x, double y) const;
};

using BoxPtr = std::shared_ptr<const Box>;

} // namespace tex
