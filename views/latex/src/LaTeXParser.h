#pragma once

#include <QColor>
#include <QString>

class LatexRenderer;

// Parses formulas (the text of formula messages) into renderers. The first call starts
// the formula layer from the compiled-in "latex" resources. GUI thread only.
class LaTeXParser
{
public:
    // A new renderer owned by the caller. Throws tex::ex_parse (a std::exception) for a
    // formula that cannot be parsed or is past the length or nesting bound.
    static LatexRenderer *parse(const QString &source, float textSize, const QColor &color);
};
