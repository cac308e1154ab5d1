#pragma once

#include "impl/FormulaTables.h"

#include <QString>

#include <memory>
#include <vector>

namespace tex {

enum class AtomKind { Char, Row, Frac, Sqrt, Scripts, BigOp, Function, LeftRight, Accent, OverLine, UnderLine, Text, Space };

// How letters and digits of a Char atom are drawn.
enum class Alphabet { Italic, Upright, Bold, DoubleStruck, Script };

// One node of a parsed formula.
struct Atom
{
    explicit Atom(AtomKind k, AtomType t = AtomType::Ord)
        : kind(k)
        , type(t)
    {
    }

    AtomKind kind;
    AtomType type;
    // Char, BigOp and Accent: the code point; LeftRight: the left delimiter (0 for none).
    char32_t code = 0;
    char32_t right = 0;
    Alphabet alphabet = Alphabet::Upright;
    // Row: the atoms in order.
    std::vector<std::unique_ptr<Atom>> children;
    // Frac: numerator, denominator; Sqrt: body, index; Scripts: base, superscript, subscript;
    // LeftRight, Accent, OverLine, UnderLine: the body.
    std::unique_ptr<Atom> first;
    std::unique_ptr<Atom> second;
    std::unique_ptr<Atom> third;
    // Function: its name; Text: its characters.
    QString text;
    FontId textFont = TextFont;
    // BigOp and Function: limits above and below in display style.
    bool limits = false;
    // Accent: stretched over its body.
    bool wide = false;
    // Frac: 0 display, 1 text, -1 from the surroundings.
    int fractionStyle = -1;
    // Space: in 1/18 em.
    double mu = 0;
};

using AtomPtr = std::unique_ptr<Atom>;

} // namespace tex
