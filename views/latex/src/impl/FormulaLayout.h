/*
 * Declares the step from a tree of atoms to boxes, with layout() as the way in and private helpers
 * that mostly take a level from display down to scriptscript.
 */
#pragma once

#include "impl/Atom.h"
#include "impl/Box.h"

namespace tex {

// Lays atoms out as boxes after TeX's rules for math, in display style, at a text size in
// pixels.
class FormulaLayout
{
public:
    FormulaLayout(const FormulaTables &tables, double textSize);

    BoxPtr layout(const Atom &root);

private:
    // Display, text, script, scriptscript.
    enum Level { D = 0, T = 1, S = 2, SS = 3 };

    double em(int level) const;
    // Display and text both go to script, and the two lower levels go to scriptscript. Applied
    // again and again from D, this gives S, then SS, and stays there.
    static int scriptLevel(int level) { return level <= T ? S : SS; }
    static int fractionLevel(int level) { return level == D ? T : level == T ? S : SS; }
    static AtomType typeOf(const Atom &atom);

    BoxPtr box(const Atom &atom, int level);
    BoxPtr row(const Atom &atom, int level);
    BoxPtr glyphs(const QFont &font, const QString &text, double size);
    BoxPtr character(const Atom &atom, int level);
    BoxPtr bigOperator(const Atom &atom, int level);
    BoxPtr function(const Atom &atom, int level);
    BoxPtr scripts(const Atom &atom, int level);
    BoxPtr limits(const BoxPtr &base, const Atom *sup, const Atom *sub, int level);
    BoxPtr fraction(const Atom &atom, int level);
    BoxPtr radical(const Atom &atom, int level);
    BoxPtr fenced(const Atom &atom, int level);
    BoxPtr delimiter(char32_t code, double height, double depth, int level);
    BoxPtr accent(const Atom &atom, int level);
    BoxPtr line(const Atom &atom, int level);
    BoxPtr text(const Atom &atom, int level);

    // Held by reference, so the tables must outlive the layout.
    const FormulaTables &m_tables;
    const FormulaParameters &m_p;
    double m_textSize;
};

} // namespace tex
