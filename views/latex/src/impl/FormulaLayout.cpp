/*
 * Lays out a parsed formula as a tree of boxes measured in pixels. layout() enters box() in
 * display style, box() picks a method by the atom's kind, and that method calls box() again for
 * its parts, at a script or fraction level where needed, and places the results around its own
 * baseline. Font measures and table parameters are fractions of an em, so they are multiplied by
 * em(level). Offsets grow downwards, so a raised part has a negative y, while height and depth
 * both count away from the baseline.
 */
#include "impl/FormulaLayout.h"

#include "impl/GlyphMetrics.h"

#include <algorithm>
#include <cmath>

namespace tex {

namespace {

// Space between neighbouring atoms by their classes: 0 none, 1 thin, 2 thin, 3 medium and
// 4 thick; 2 to 4 only outside scripts.
constexpr int kSpacing[8][8] = {
    // Ord Op Bin Rel Open Close Punct Inner
    {0, 1, 3, 4, 0, 0, 0, 2}, // Ord
    {1, 1, 0, 4, 0, 0, 0, 2}, // Op
    {3, 3, 0, 0, 3, 0, 0, 3}, // Bin
    {4, 4, 0, 0, 4, 0, 0, 4}, // Rel
    {0, 0, 0, 0, 0, 0, 0, 0}, // Open
    {0, 1, 3, 4, 0, 0, 0, 2}, // Close
    {2, 2, 0, 2, 2, 2, 2, 2}, // Punct
    {2, 1, 3, 4, 2, 0, 2, 2}, // Inner
};

// The row is the left atom and the column the right one, so the values of AtomType must run in the
// table's order. In a + b, Ord before Bin is entry 3, which gives 4 mu, or 4 px at an em of 18 px,
// and nothing inside a script.
double spacingMu(AtomType left, AtomType right, bool script)
{
    switch (kSpacing[int(left)][int(right)]) {
    case 1:
        return 3;
    case 2:
        return script ? 0 : 3;
    case 3:
        return script ? 0 : 4;
    case 4:
        return script ? 0 : 5;
    default:
        return 0;
    }
}

// Moves a plain character to its styled code point by its distance from the start of the range:
// italic b is 0x1D44E + 1 = 0x1D44F. Characters without a styled form come back unchanged, such as
// digits in Italic.
char32_t mapAlphabet(char32_t c, Alphabet alphabet)
{
    const bool upper = c >= U'A' && c <= U'Z';
    const bool lower = c >= U'a' && c <= U'z';
    const bool digit = c >= U'0' && c <= U'9';
    const bool greek = c >= 0x03B1 && c <= 0x03C9;
    switch (alphabet) {
    case Alphabet::Italic:
        // Must come before the range rule: italic h has no place in the block, and 0x1D44E + 7 =
        // 0x1D455 is unassigned. Unicode has it as the Planck constant.
        if (c == U'h')
            return 0x210E;
        if (upper)
            return 0x1D434 + (c - U'A');
        if (lower)
            return 0x1D44E + (c - U'a');
        if (greek)
            return 0x1D6FC + (c - 0x03B1);
        // These Greek variants lie outside the alpha to omega range, so they are mapped one by
        // one.
        switch (c) {
        case 0x03F5: return 0x1D716;
        case 0x03D1: return 0x1D717;
        case 0x03F0: return 0x1D718;
        case 0x03D5: return 0x1D719;
        case 0x03F1: return 0x1D71A;
        case 0x03D6: return 0x1D71B;
        default: return c;
        }
    case Alphabet::Bold:
        if (upper)
            return 0x1D400 + (c - U'A');
        if (lower)
            return 0x1D41A + (c - U'a');
        if (digit)
            return 0x1D7CE + (c - U'0');
        if (greek)
            return 0x1D6C2 + (c - 0x03B1);
        return c;
    case Alphabet::DoubleStruck:
        // Unicode placed these capitals elsewhere and left gaps in the block, so they must be
        // caught before the range rule, which would turn C into the unassigned 0x1D53A.
        switch (c) {
        case U'C': return 0x2102;
        case U'H': return 0x210D;
        case U'N': return 0x2115;
        case U'P': return 0x2119;
        case U'Q': return 0x211A;
        case U'R': return 0x211D;
        case U'Z': return 0x2124;
        default: break;
        }
        if (upper)
            return 0x1D538 + (c - U'A');
        if (lower)
            return 0x1D552 + (c - U'a');
        if (digit)
            return 0x1D7D8 + (c - U'0');
        return c;
    case Alphabet::Script:
        // The same kind of gaps as in the double-struck capitals.
        switch (c) {
        case U'B': return 0x212C;
        case U'E': return 0x2130;
        case U'F': return 0x2131;
        case U'H': return 0x210B;
        case U'I': return 0x2110;
        case U'L': return 0x2112;
        case U'M': return 0x2133;
        case U'R': return 0x211B;
        default: break;
        }
        // Only capitals have a script form here; small letters and digits stay as they are.
        return upper ? 0x1D49C + (c - U'A') : c;
    case Alphabet::Upright:
        return c;
    }
    return c;
}

QString fromCodePoint(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// A box holding others side by side on one baseline.
std::shared_ptr<Box> hbox(const std::vector<std::pair<BoxPtr, double>> &items)
{
    // The gap comes before its child. Children 10 and 20 wide with gaps 0 and 3 land at 0 and 13,
    // and the box is 33 wide.
    auto result = std::make_shared<Box>();
    double x = 0;
    for (const auto &[child, gap] : items) {
        x += gap;
        // A null child stands for space alone: its gap has been added and there is nothing to
        // place.
        if (!child)
            continue;
        result->children.push_back({child, x, 0});
        result->height = std::max(result->height, child->height);
        result->depth = std::max(result->depth, child->depth);
        x += child->width;
    }
    result->width = x;
    return result;
}

} // namespace

FormulaLayout::FormulaLayout(const FormulaTables &tables, double textSize)
    : m_tables(tables)
    , m_p(tables.parameters())
    , m_textSize(textSize)
{
}

BoxPtr FormulaLayout::layout(const Atom &root)
{
    return box(root, D);
}

// Display and text style share the full size; they differ in shifts and limits, not in the size of
// letters.
double FormulaLayout::em(int level) const
{
    switch (level) {
    case S:
        return m_textSize * m_p.scriptScale;
    case SS:
        return m_textSize * m_p.scriptScriptScale;
    default:
        return m_textSize;
    }
}

AtomType FormulaLayout::typeOf(const Atom &atom)
{
    // Scripts take the class of their base, through nested scripts too, so a relation with a
    // superscript is still spaced as a relation.
    if (atom.kind == AtomKind::Scripts && atom.first)
        return typeOf(*atom.first);
    return atom.type;
}

BoxPtr FormulaLayout::box(const Atom &atom, int level)
{
    switch (atom.kind) {
    case AtomKind::Char:
        return character(atom, level);
    case AtomKind::Row:
        return row(atom, level);
    case AtomKind::Frac:
        return fraction(atom, level);
    case AtomKind::Sqrt:
        return radical(atom, level);
    case AtomKind::Scripts:
        return scripts(atom, level);
    case AtomKind::BigOp:
        return bigOperator(atom, level);
    case AtomKind::Function:
        return function(atom, level);
    case AtomKind::LeftRight:
        return fenced(atom, level);
    case AtomKind::Accent:
        return accent(atom, level);
    case AtomKind::OverLine:
    case AtomKind::UnderLine:
        return line(atom, level);
    case AtomKind::Text:
        return text(atom, level);
    case AtomKind::Space: {
        // row() turns its own spaces into gaps, so this serves a space that stands alone as a
        // part. A mu of 9 at an em of 20 px is 10 px wide.
        auto space = std::make_shared<Box>();
        space->width = atom.mu * em(level) / 18;
        return space;
    }
    }
    // An empty box rather than null, because callers read the result without a check.
    return std::make_shared<Box>();
}

BoxPtr FormulaLayout::row(const Atom &atom, int level)
{
    // Binary operators without operands on both sides count as ordinary.
    std::vector<AtomType> types;
    std::vector<int> indexes;
    // The first pass settles the classes. Spaces are left out so that they do not come between an
    // operator and its operands.
    for (std::size_t i = 0; i < atom.children.size(); ++i) {
        if (atom.children[i]->kind == AtomKind::Space)
            continue;
        AtomType type = typeOf(*atom.children[i]);
        if (type == AtomType::Bin) {
            const bool leftOk = !types.empty() && types.back() != AtomType::Bin && types.back() != AtomType::Op
                && types.back() != AtomType::Rel && types.back() != AtomType::Open && types.back() != AtomType::Punct;
            // In -a and in a = -b the minus has no left operand, so it becomes ordinary and sits
            // tight against what follows instead of getting 4 mu on each side.
            if (!leftOk)
                type = AtomType::Ord;
        } else if ((type == AtomType::Rel || type == AtomType::Close || type == AtomType::Punct) && !types.empty()
                   && types.back() == AtomType::Bin) {
            // The missing right operand shows only when the next atom arrives, so the earlier
            // entry is corrected: in (a+) the plus turns ordinary once the bracket is seen.
            types.back() = AtomType::Ord;
        }
        types.push_back(type);
        indexes.push_back(int(i));
    }
    // The same correction for an operator at the very end, which no later atom would trigger.
    if (!types.empty() && types.back() == AtomType::Bin)
        types.back() = AtomType::Ord;

    const bool script = level >= S;
    std::vector<std::pair<BoxPtr, double>> items;
    // Counts the atoms that are not spaces, which keeps it in step with types. Both passes must
    // therefore skip the same children.
    std::size_t k = 0;
    double pendingSpace = 0;
    for (std::size_t i = 0; i < atom.children.size(); ++i) {
        const Atom &child = *atom.children[i];
        if (child.kind == AtomKind::Space) {
            // Spaces in a row add up and go in front of the next atom, on top of the spacing its
            // class brings.
            pendingSpace += child.mu * em(level) / 18;
            continue;
        }
        double gap = pendingSpace;
        if (k > 0)
            gap += spacingMu(types[k - 1], types[k], script) * em(level) / 18;
        items.push_back({box(child, level), gap});
        pendingSpace = 0;
        ++k;
    }
    // Space after the last atom has no atom to precede, so it goes in as an item without a box and
    // still widens the row.
    if (pendingSpace != 0)
        items.push_back({nullptr, pendingSpace});
    return hbox(items);
}

BoxPtr FormulaLayout::glyphs(const QFont &font, const QString &text, double size)
{
    // The metrics are for a size of one, hence the scaling of each by size.
    const GlyphMetrics m = GlyphMetrics::measure(font, text);
    auto result = std::make_shared<Box>();
    // A slanted letter can reach past its advance; taking the larger value keeps the next box off
    // its ink.
    result->width = std::max(m.advance, m.inkRight) * size;
    result->height = m.ascent * size;
    result->depth = m.descent * size;
    result->glyphs.push_back({font, text, size, 1, 1, 0, 0});
    return result;
}

BoxPtr FormulaLayout::character(const Atom &atom, int level)
{
    return glyphs(m_tables.font(MathFont), fromCodePoint(mapAlphabet(atom.code, atom.alphabet)), em(level));
}

BoxPtr FormulaLayout::bigOperator(const Atom &atom, int level)
{
    // Only display style enlarges the operator. The axis below still uses em(level), because it
    // belongs to the surrounding text and not to the enlarged glyph.
    const double size = em(level) * (level == D ? m_p.bigOpScaleDisplay : 1.0);
    const QFont &font = m_tables.font(MathFont);
    const QString text = fromCodePoint(atom.code);
    const GlyphMetrics m = GlyphMetrics::measure(font, text);
    // Centred on the axis.
    const double shift = (m.ascent - m.descent) * size / 2 - m_p.axisHeight * em(level);
    // Worked through: ascent 16, descent 4 and an axis at 5 px give a shift of 6 - 5 = 1 px down.
    // The height is then 15 and the depth 5, whose middle lies 5 px above the baseline, on the
    // axis.
    auto result = std::make_shared<Box>();
    result->width = std::max(m.advance, m.inkRight) * size;
    result->height = m.ascent * size - shift;
    result->depth = m.descent * size + shift;
    result->glyphs.push_back({font, text, size, 1, 1, 0, shift});
    return result;
}

BoxPtr FormulaLayout::function(const Atom &atom, int level)
{
    // The name skips mapAlphabet, so its letters stay as written and are not turned italic like
    // variables.
    return glyphs(m_tables.font(MathFont), atom.text, em(level));
}

BoxPtr FormulaLayout::scripts(const Atom &atom, int level)
{
    // Scripts need a base: first is used without a check, while either script may be null.
    const Atom &baseAtom = *atom.first;
    const BoxPtr base = box(baseAtom, level);
    // Limits go above and below only in display style; at any other level they are set beside the
    // operator as ordinary scripts.
    const bool operatorLimits = (baseAtom.kind == AtomKind::BigOp || baseAtom.kind == AtomKind::Function)
        && baseAtom.limits && level == D;
    if (operatorLimits)
        return limits(base, atom.second.get(), atom.third.get(), level);

    const int scriptLvl = scriptLevel(level);
    const BoxPtr sup = atom.second ? box(*atom.second, scriptLvl) : nullptr;
    const BoxPtr sub = atom.third ? box(*atom.third, scriptLvl) : nullptr;
    const double size = em(level);
    const double scriptSize = em(scriptLvl);
    const double theta = m_p.ruleThickness * size;
    const bool charBase = baseAtom.kind == AtomKind::Char;
    // u is how far the superscript rises and v how far the subscript drops. A single character
    // starts from zero and leaves the choice to the minimums below; a taller base starts from its
    // own top and bottom, so that scripts sit at its corners.
    double u = charBase ? 0 : base->height - m_p.supDrop * scriptSize;
    double v = charBase ? 0 : base->depth + m_p.subDrop * scriptSize;

    if (sup) {
        const double minimum = (level == D ? m_p.supShiftDisplay : m_p.supShiftText) * size;
        // The last term keeps the bottom of the superscript at least a quarter of the x-height
        // above the baseline.
        u = std::max({u, minimum, sup->depth + 0.25 * m_p.xHeight * size});
    }
    // The last term keeps the top of a lone subscript from rising above 0.8 of the x-height.
    if (sub && !sup)
        v = std::max({v, m_p.subShift * size, sub->height - 0.8 * m_p.xHeight * size});
    if (sub && sup) {
        v = std::max(v, m_p.subShiftWithSup * size);
        // The free space between the two scripts must be at least four rule thicknesses. With u 8,
        // superscript depth 1, subscript height 5 and v 2, the gap is 7 - 3 = 4; if 5 is required,
        // v grows to 3.
        const double gap = (u - sup->depth) - (sub->height - v);
        if (gap < 4 * theta)
            v += 4 * theta - gap;
        // If the superscript still hangs below 0.8 of the x-height, both scripts move up by the
        // same amount, which keeps the gap just set.
        const double psi = 0.8 * m_p.xHeight * size - (u - sup->depth);
        if (psi > 0) {
            u += psi;
            v -= psi;
        }
    }

    auto result = std::make_shared<Box>();
    result->children.push_back({base, 0, 0});
    result->height = base->height;
    result->depth = base->depth;
    double scriptsWidth = 0;
    if (sup) {
        result->children.push_back({sup, base->width, -u});
        result->height = std::max(result->height, u + sup->height);
        result->depth = std::max(result->depth, sup->depth - u);
        scriptsWidth = sup->width;
    }
    if (sub) {
        // Subscripts of large operators tuck under them.
        const double tuck = baseAtom.kind == AtomKind::BigOp ? 0.3 * base->width : 0;
        result->children.push_back({sub, base->width - tuck, v});
        result->depth = std::max(result->depth, v + sub->depth);
        result->height = std::max(result->height, sub->height - v);
        // The tuck shifts the subscript left, so only the part of it that sticks out past the base
        // adds width.
        scriptsWidth = std::max(scriptsWidth, sub->width - tuck);
    }
    result->width = base->width + scriptsWidth + m_p.scriptSpace * size;
    return result;
}

BoxPtr FormulaLayout::limits(const BoxPtr &base, const Atom *supAtom, const Atom *subAtom, int level)
{
    const int scriptLvl = scriptLevel(level);
    const BoxPtr sup = supAtom ? box(*supAtom, scriptLvl) : nullptr;
    const BoxPtr sub = subAtom ? box(*subAtom, scriptLvl) : nullptr;
    const double spacing = m_p.bigOpSpacing * em(level);
    // The widest of the three parts sets the width, and each part is then centred in it.
    double width = base->width;
    if (sup)
        width = std::max(width, sup->width);
    if (sub)
        width = std::max(width, sub->width);

    auto result = std::make_shared<Box>();
    result->width = width;
    result->children.push_back({base, (width - base->width) / 2, 0});
    result->height = base->height;
    result->depth = base->depth;
    if (sup) {
        // Leaves exactly the spacing between the ink boxes: base height 15, spacing 2 and depth 1
        // put the baseline at 18, so the upper limit ends at 17, 2 px above the base.
        const double baseline = base->height + spacing + sup->depth;
        result->children.push_back({sup, (width - sup->width) / 2, -baseline});
        result->height = baseline + sup->height;
    }
    if (sub) {
        const double baseline = base->depth + spacing + sub->height;
        result->children.push_back({sub, (width - sub->width) / 2, baseline});
        result->depth = baseline + sub->depth;
    }
    return result;
}

BoxPtr FormulaLayout::fraction(const Atom &atom, int level)
{
    // Style 0 forces display style even inside a script. Style 1 only lowers display to text, so a
    // fraction in a script keeps its smaller size.
    if (atom.fractionStyle == 0)
        level = D;
    else if (atom.fractionStyle == 1 && level == D)
        level = T;
    const int partLevel = fractionLevel(level);
    const BoxPtr num = box(*atom.first, partLevel);
    const BoxPtr den = box(*atom.second, partLevel);
    const double size = em(level);
    const double theta = m_p.ruleThickness * size;
    const double axis = m_p.axisHeight * size;
    double u = (level == D ? m_p.numShiftDisplay : m_p.numShiftText) * size;
    double v = (level == D ? m_p.denomShiftDisplay : m_p.denomShiftText) * size;
    const double phi = level == D ? 3 * theta : theta;
    // Space between the numerator's bottom and the bar's top edge. With u 12, depth 6, axis 5 and
    // a bar 1 thick it is 6 - 5.5 = 0.5; if 3 is required, u becomes 14.5. The denominator is
    // pushed down in the same way.
    const double numClearance = (u - num->depth) - (axis + theta / 2);
    if (numClearance < phi)
        u += phi - numClearance;
    const double denClearance = (axis - theta / 2) - (den->height - v);
    if (denClearance < phi)
        v += phi - denClearance;

    const double pad = m_p.fractionPadding * size;
    const double inner = std::max(num->width, den->width);
    auto result = std::make_shared<Box>();
    result->width = inner + 2 * pad;
    result->children.push_back({num, pad + (inner - num->width) / 2, -u});
    result->children.push_back({den, pad + (inner - den->width) / 2, v});
    // The bar is centred on the axis, half its thickness to either side, so it lines up with
    // neighbouring operators.
    result->rules.push_back({QRectF(pad, -axis - theta / 2, inner, theta)});
    result->height = std::max(u + num->height, axis + theta / 2);
    result->depth = std::max(v + den->depth, theta / 2 - axis);
    return result;
}

BoxPtr FormulaLayout::radical(const Atom &atom, int level)
{
    const BoxPtr body = box(*atom.first, level);
    const double size = em(level);
    const double theta = m_p.ruleThickness * size;
    const double phi = level == D ? m_p.xHeight * size : theta;
    const double psi = theta + phi / 4;
    // A y coordinate, hence negative. The minimum body height keeps the sign from collapsing over
    // something low such as a dot.
    const double top = -(std::max(body->height, 0.6 * m_p.xHeight * size) + psi + theta / 2);
    // A body that ends above the baseline has a negative depth; the sign's foot stays on the
    // baseline then.
    const double bottom = std::max(body->depth, 0.0);
    const double height = bottom - top;
    // Taller signs get wider, up to one em, which is reached at a height of about 7.3 em.
    const double signWidth = std::min(0.56 * size + 0.06 * height, 1.0 * size);

    double offset = 0;
    BoxPtr index;
    double indexBaseline = 0;
    if (atom.second) {
        // The index uses the smallest level whatever the level of the root.
        index = box(*atom.second, SS);
        // The index may lie over the left half of the sign; only the excess pushes the sign right.
        // An index 12 wide with a sign 10 wide gives an offset of 7.
        offset = std::max(0.0, index->width - 0.5 * signWidth);
        // Puts the bottom of the index 60 percent of the way up from the foot.
        indexBaseline = bottom - 0.6 * height - index->depth;
    }

    QPainterPath sign;
    sign.moveTo(offset, top + 0.62 * height);
    sign.lineTo(offset + 0.22 * signWidth, top + 0.52 * height);
    sign.lineTo(offset + 0.5 * signWidth, bottom);
    sign.lineTo(offset + signWidth, top);
    const double bodyX = offset + signWidth + 0.05 * size;
    // The bar continues the same path as the sign, so the two join without a seam.
    sign.lineTo(bodyX + body->width + 0.05 * size, top);

    auto result = std::make_shared<Box>();
    result->strokes.push_back({sign, theta * 1.1});
    result->children.push_back({body, bodyX, 0});
    if (index)
        result->children.push_back({index, 0, indexBaseline});
    result->width = bodyX + body->width + 0.1 * size;
    result->height = -top + theta;
    result->depth = bottom + theta / 2;
    if (index)
        result->height = std::max(result->height, index->height - indexBaseline);
    return result;
}

BoxPtr FormulaLayout::delimiter(char32_t code, double height, double depth, int level)
{
    const double size = em(level);
    // An absent delimiter still takes its small fixed space but draws nothing.
    if (code == 0) {
        auto empty = std::make_shared<Box>();
        empty->width = m_p.nullDelimiterSpace * size;
        return empty;
    }
    const double axis = m_p.axisHeight * size;
    // The larger reach from the axis, up or down, because the delimiter is centred there and must
    // cover both sides. For height 25, depth 10 and axis 5 it is 20, so full cover is 40.
    const double delta = std::max(height - axis, depth + axis);
    // A little less than full cover is accepted: for 40, a factor of 0.9 and a shortfall of 5 px
    // give the larger of 36 and 35.
    const double target = std::max(delta * 2 * m_p.delimiterFactor, 2 * delta - m_p.delimiterShortfall * size);
    const QFont &font = m_tables.font(MathFont);
    const QString text = fromCodePoint(code);
    const GlyphMetrics m = GlyphMetrics::measure(font, text);
    const double ink = (m.ascent + m.descent) * size;
    // An empty glyph must leave here, since its ink is the divisor below. One that is already tall
    // enough is used unscaled on its normal baseline.
    if (ink <= 0 || target <= ink)
        return glyphs(font, text, size);
    // Stretched to the height it has to cover, a little wider as it grows, on the axis.
    const double sy = std::min(target / ink, 1000.0);
    // Three times the height gives 1.3 times the width, and the limit of 1.6 is reached at five
    // times.
    const double sx = std::min(1.0 + (sy - 1.0) * 0.15, 1.6);
    const double ascent = m.ascent * size * sy;
    const double descent = m.descent * size * sy;
    const double shift = (ascent - descent) / 2 - axis;
    auto result = std::make_shared<Box>();
    result->width = std::max(m.advance, m.inkRight) * size * sx;
    result->height = ascent - shift;
    result->depth = descent + shift;
    result->glyphs.push_back({font, text, size, sx, sy, 0, shift});
    return result;
}

BoxPtr FormulaLayout::fenced(const Atom &atom, int level)
{
    // The body comes first because both delimiters are sized from it, and the same measures go to
    // each so that the pair matches.
    const BoxPtr body = box(*atom.first, level);
    return hbox({{delimiter(atom.code, body->height, body->depth, level), 0},
                 {body, 0},
                 {delimiter(atom.right, body->height, body->depth, level), 0}});
}

BoxPtr FormulaLayout::accent(const Atom &atom, int level)
{
    const BoxPtr body = box(*atom.first, level);
    const double size = em(level);
    const QFont &font = m_tables.font(MathFont);
    const QString text = fromCodePoint(atom.code);
    const GlyphMetrics m = GlyphMetrics::measure(font, text);
    const double inkWidth = (m.inkRight - m.inkLeft) * size;
    double sx = 1;
    // Stretches a wide accent to the body's width but never shrinks it; the ink check avoids
    // dividing by zero.
    if (atom.wide && inkWidth > 0)
        sx = std::clamp(body->width / inkWidth, 1.0, 50.0);
    const double gap = m_p.accentGap * size;
    // Ink edges are measured downwards from the glyph's baseline, so an accent's bottom is usually
    // negative. With body height 9, gap 1 and ink bottom -10, the baseline is -10 + 10 = 0 and the
    // ink ends at -10, just above the gap.
    const double baseline = -(body->height + gap) - m.inkBottom * size;
    // Centres the ink rather than the advance, since accent glyphs may be drawn to the left of
    // their origin.
    const double x = (body->width - inkWidth * sx) / 2 - m.inkLeft * size * sx;

    auto result = std::make_shared<Box>();
    result->children.push_back({body, 0, 0});
    result->glyphs.push_back({font, text, size, sx, 1, x, baseline});
    result->width = std::max(body->width, x + m.inkRight * size * sx);
    result->height = std::max(body->height, -(baseline + m.inkTop * size));
    result->depth = body->depth;
    return result;
}

BoxPtr FormulaLayout::line(const Atom &atom, int level)
{
    const BoxPtr body = box(*atom.first, level);
    const double theta = m_p.ruleThickness * em(level);
    auto result = std::make_shared<Box>();
    result->children.push_back({body, 0, 0});
    result->width = body->width;
    if (atom.kind == AtomKind::OverLine) {
        // Three thicknesses of gap, one for the line and one of free space above it make up the
        // five added to the height.
        const double y = -(body->height + 3 * theta);
        result->rules.push_back({QRectF(0, y - theta, body->width, theta)});
        result->height = body->height + 5 * theta;
        result->depth = body->depth;
    } else {
        const double y = body->depth + 3 * theta;
        result->rules.push_back({QRectF(0, y, body->width, theta)});
        result->height = body->height;
        // y already holds the gap, so the line and one free thickness bring the depth to the same
        // five as above.
        result->depth = y + 2 * theta;
    }
    return result;
}

BoxPtr FormulaLayout::text(const Atom &atom, int level)
{
    // Uses the atom's own font and no alphabet mapping, unlike character().
    return glyphs(m_tables.font(atom.textFont), atom.text, em(level));
}

} // namespace tex
