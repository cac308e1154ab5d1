/*
 * Reads formula source from left to right and builds a tree of atoms, or throws ex_parse at the
 * first thing it can't accept. parse() starts parseRow(), which collects atoms until the end its
 * caller named; groups, scripts and command arguments recurse through parseArgument() and
 * parseCommand(). They all advance the shared m_pos, so the order of calls is the order of the
 * source. Symbols, accents, spaces and named functions are looked up in FormulaTables.
 */
#include "impl/FormulaParser.h"

#include "impl/TeXException.h"

#include <QString>

namespace tex {

namespace {

bool isAsciiLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

std::string toUtf8(char32_t c)
{
    return QString::fromUcs4(&c, 1).toStdString();
}

bool isValidCodePoint(char32_t c)
{
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

AtomPtr makeRow(std::vector<AtomPtr> children)
{
    auto row = std::make_unique<Atom>(AtomKind::Row);
    row->children = std::move(children);
    return row;
}

// Rewrites a tree that is already parsed, so the outermost command wins: in \mathbf{\mathrm{x}}
// the inner call sets Upright and the outer one then sets Bold. Only Char atoms change. The null
// test serves slots left empty, such as a missing script.
void applyAlphabet(Atom *atom, Alphabet alphabet)
{
    if (!atom)
        return;
    if (atom->kind == AtomKind::Char)
        atom->alphabet = alphabet;
    for (AtomPtr &child : atom->children)
        applyAlphabet(child.get(), alphabet);
    applyAlphabet(atom->first.get(), alphabet);
    applyAlphabet(atom->second.get(), alphabet);
    applyAlphabet(atom->third.get(), alphabet);
}

} // namespace

// Counts one level for each running parseRow() or parseArgument(). The outermost row is level 1,
// so 63 nested plain groups pass and the 64th throws. A braced argument costs two levels, one in
// each method.
FormulaParser::DepthGuard::DepthGuard(int &depth)
    : m_depth(depth)
{
    if (++m_depth > MaxDepth) {
        // The destructor doesn't run when the constructor throws, so the count is taken back by
        // hand.
        --m_depth;
        throw ex_parse("Formula nested deeper than " + std::to_string(MaxDepth) + " levels");
    }
}

// Both arguments are kept by reference, so the source string and the tables must outlive the
// parser.
FormulaParser::FormulaParser(const std::wstring &source, const FormulaTables &tables)
    : m_source(source)
    , m_tables(tables)
{
}

AtomPtr FormulaParser::parse()
{
    if (m_source.size() > MaxLength)
        throw ex_parse("Formula longer than " + std::to_string(MaxLength) + " characters");
    m_pos = 0;
    return parseRow(Stop::End);
}

// Control characters count as spaces too. The atEnd() test can't be dropped: peek() gives 0 at the
// end, which is below 0x20 and would keep the loop running.
void FormulaParser::skipSpaces()
{
    while (!atEnd() && (peek() < 0x20 || peek() == U' ' || peek() == 0x7F))
        ++m_pos;
}

// Collects atoms until the end given by stop and consumes that end. A ']' closes only a Bracket
// row and is an ordinary character elsewhere, whereas a '}' or \right that doesn't fit stop
// throws. So \sqrt[{]}]{x} ends its index at the second ']', the first being inside a Brace row.
AtomPtr FormulaParser::parseRow(Stop stop)
{
    DepthGuard guard(m_depth);
    std::vector<AtomPtr> row;
    for (;;) {
        skipSpaces();
        if (atEnd()) {
            if (stop == Stop::End)
                return makeRow(std::move(row));
            throw ex_parse(stop == Stop::Brace ? "Missing '}'" : stop == Stop::Bracket ? "Missing ']'" : "Missing \\right");
        }
        const char32_t c = peek();
        if (c == U'}') {
            if (stop != Stop::Brace)
                throw ex_parse("Unexpected '}'");
            ++m_pos;
            return makeRow(std::move(row));
        }
        if (c == U']' && stop == Stop::Bracket) {
            ++m_pos;
            return makeRow(std::move(row));
        }
        ++m_pos;
        switch (c) {
        case U'^':
        case U'_':
            attachScript(row, c == U'^', parseArgument());
            break;
        case U'\'':
            // The prime glyph of the math font sits raised already.
            row.push_back(makeChar(0x2032));
            break;
        case U'{':
            row.push_back(parseRow(Stop::Brace));
            break;
        case U'\\': {
            const std::string name = readCommandName();
            if (name == "right") {
                if (stop != Stop::Right)
                    throw ex_parse("Extra \\right");
                m_rightDelimiter = parseDelimiter("\\right");
                return makeRow(std::move(row));
            }
            if (name == "limits" || name == "nolimits") {
                // The operator itself must be the last atom. Once a script is attached the last
                // atom is a Scripts atom, so \limits has to come before the scripts.
                Atom *last = row.empty() ? nullptr : row.back().get();
                if (!last || (last->kind != AtomKind::BigOp && last->kind != AtomKind::Function))
                    throw ex_parse("\\" + name + " follows no operator");
                last->limits = name == "limits";
                break;
            }
            row.push_back(parseCommand(name));
            break;
        }
        case U'%':
            while (!atEnd() && peek() != U'\n')
                ++m_pos;
            break;
        case U'$':
            break;
        case U'&':
        case U'#':
            throw ex_parse("Unexpected character: " + toUtf8(c));
        case U'~': {
            auto space = std::make_unique<Atom>(AtomKind::Space);
            space->mu = 6;
            row.push_back(std::move(space));
            break;
        }
        default:
            row.push_back(makeChar(c));
            break;
        }
    }
}

// Wraps the last atom in a Scripts atom, or reuses the one already there, so that both scripts
// share a base. For a_1^2 the first call wraps a and fills third, and the second call finds that
// atom and fills second. A filled slot throws, as in x^2^3, but {x^2}^3 passes because its last
// atom is a Row.
void FormulaParser::attachScript(std::vector<AtomPtr> &row, bool superscript, AtomPtr script)
{
    if (row.empty() || row.back()->kind != AtomKind::Scripts) {
        auto scripts = std::make_unique<Atom>(AtomKind::Scripts);
        if (row.empty()) {
            scripts->first = makeRow({});
        } else {
            scripts->first = std::move(row.back());
            row.pop_back();
        }
        scripts->type = scripts->first->type;
        row.push_back(std::move(scripts));
    }
    Atom *scripts = row.back().get();
    AtomPtr &slot = superscript ? scripts->second : scripts->third;
    if (!slot) {
        slot = std::move(script);
        return;
    }
    throw ex_parse(superscript ? "Double superscript" : "Double subscript");
}

// Takes a braced group, a command with its own arguments, or a single character, so \frac12 reads
// 1 and then 2, and x^10 raises only the 1. The guard is needed here as well, since
// \sqrt\sqrt\sqrt x recurses without entering parseRow().
AtomPtr FormulaParser::parseArgument()
{
    DepthGuard guard(m_depth);
    skipSpaces();
    if (atEnd())
        throw ex_parse("Missing argument");
    const char32_t c = peek();
    if (c == U'}' || c == U'^' || c == U'_' || c == U'&' || c == U'#')
        throw ex_parse("Missing argument before " + toUtf8(c));
    ++m_pos;
    if (c == U'{')
        return parseRow(Stop::Brace);
    if (c == U'\\') {
        const std::string name = readCommandName();
        if (name == "right" || name == "limits" || name == "nolimits")
            throw ex_parse("Missing argument before \\" + name);
        return parseCommand(name);
    }
    return makeChar(c);
}

// Expects m_pos just past the backslash. A name is a run of ASCII letters or exactly one other
// character: \{ gives {, and \frac12 gives frac with m_pos left on the 1.
std::string FormulaParser::readCommandName()
{
    if (atEnd())
        throw ex_parse("Missing command name after \\");
    const std::size_t start = m_pos;
    if (!isAsciiLetter(peek())) {
        ++m_pos;
        return toUtf8(char32_t(m_source[start]));
    }
    while (!atEnd() && isAsciiLetter(peek()))
        ++m_pos;
    std::string name;
    for (std::size_t i = start; i < m_pos; ++i)
        name.push_back(char(m_source[i]));
    return name;
}

// Keeps the text as written, spaces included. Inner braces must balance and stay in the result, so
// {a{b}c} gives a{b}c. A backslash is dropped and makes the next character literal, so an escaped
// brace isn't counted.
QString FormulaParser::readRawGroup()
{
    skipSpaces();
    if (peek() != U'{')
        throw ex_parse("Missing '{'");
    ++m_pos;
    QString text;
    int depth = 1;
    for (;;) {
        if (atEnd())
            throw ex_parse("Missing '}'");
        char32_t c = peek();
        ++m_pos;
        if (c == U'\\' && !atEnd()) {
            c = peek();
            ++m_pos;
        } else if (c == U'{') {
            ++depth;
        } else if (c == U'}') {
            if (--depth == 0)
                return text;
        }
        if (c < 0x20)
            c = U' ';
        if (!isValidCodePoint(c))
            c = 0xFFFD;
        text += QString::fromUcs4(&c, 1);
    }
}

// Returns the code of the delimiter, or 0 for '.', which asks for none on that side. The signs <
// and > stand for angle brackets here.
char32_t FormulaParser::parseDelimiter(const char *after)
{
    skipSpaces();
    if (atEnd())
        throw ex_parse(std::string("Missing delimiter after ") + after);
    const char32_t c = peek();
    ++m_pos;
    switch (c) {
    case U'.':
        return 0;
    case U'(':
    case U')':
    case U'[':
    case U']':
    case U'|':
    case U'/':
        return c;
    case U'<':
        return 0x27E8;
    case U'>':
        return 0x27E9;
    case U'\\': {
        const std::string name = readCommandName();
        // Names accepted even if their symbol lacks the delimiter flag. They still need an entry
        // in the tables, since the code comes from there.
        static const char *const kOtherDelimiters[] = {"vert", "Vert", "|", "backslash", "uparrow", "downarrow",
                                                       "updownarrow", "Uparrow", "Downarrow", "Updownarrow"};
        const SymbolInfo *symbol = m_tables.symbol(name);
        bool allowed = symbol && symbol->delimiter;
        for (const char *other : kOtherDelimiters)
            allowed = allowed || name == other;
        if (!allowed || !symbol)
            throw ex_parse("Not a delimiter: \\" + name);
        return symbol->code;
    }
    default:
        throw ex_parse("Not a delimiter: " + toUtf8(c));
    }
}

// Tries the built-in commands first, then accents, spaces, functions and symbols, so a table entry
// whose name is taken earlier is never reached. The name itself is already consumed.
AtomPtr FormulaParser::parseCommand(const std::string &name)
{
    if (name == "frac" || name == "dfrac" || name == "tfrac") {
        auto fraction = std::make_unique<Atom>(AtomKind::Frac, AtomType::Inner);
        fraction->first = parseArgument();
        fraction->second = parseArgument();
        fraction->fractionStyle = name == "dfrac" ? 0 : name == "tfrac" ? 1 : -1;
        return fraction;
    }
    if (name == "sqrt") {
        auto root = std::make_unique<Atom>(AtomKind::Sqrt);
        skipSpaces();
        if (peek() == U'[') {
            ++m_pos;
            root->second = parseRow(Stop::Bracket);
        }
        root->first = parseArgument();
        return root;
    }
    if (name == "left") {
        auto fenced = std::make_unique<Atom>(AtomKind::LeftRight, AtomType::Inner);
        fenced->code = parseDelimiter("\\left");
        fenced->first = parseRow(Stop::Right);
        // An inner pair overwrites m_rightDelimiter, but it is read as soon as the row returns,
        // when this pair's own \right was the last to set it.
        fenced->right = m_rightDelimiter;
        return fenced;
    }
    static const std::pair<const char *, FontId> kTextCommands[] = {
        {"text", TextFont}, {"textrm", TextFont}, {"mbox", TextFont}, {"textnormal", TextFont},
        {"textbf", TextBoldFont}, {"textit", TextItalicFont},
    };
    for (const auto &[command, font] : kTextCommands) {
        if (name == command) {
            auto text = std::make_unique<Atom>(AtomKind::Text);
            text->text = readRawGroup();
            text->textFont = font;
            return text;
        }
    }
    if (name == "operatorname") {
        auto function = std::make_unique<Atom>(AtomKind::Function, AtomType::Op);
        function->text = readRawGroup();
        return function;
    }
    static const std::pair<const char *, Alphabet> kAlphabets[] = {
        {"mathbf", Alphabet::Bold},          {"boldsymbol", Alphabet::Bold},  {"mathrm", Alphabet::Upright},
        {"mathbb", Alphabet::DoubleStruck},  {"mathit", Alphabet::Italic},    {"mathnormal", Alphabet::Italic},
        {"mathcal", Alphabet::Script},
    };
    for (const auto &[command, alphabet] : kAlphabets) {
        if (name == command) {
            AtomPtr argument = parseArgument();
            applyAlphabet(argument.get(), alphabet);
            return argument;
        }
    }
    if (name == "overline" || name == "underline") {
        auto line = std::make_unique<Atom>(name == "overline" ? AtomKind::OverLine : AtomKind::UnderLine);
        line->first = parseArgument();
        return line;
    }
    if (const AccentInfo *accent = m_tables.accent(name)) {
        auto accented = std::make_unique<Atom>(AtomKind::Accent);
        accented->code = accent->code;
        accented->wide = accent->wide;
        accented->first = parseArgument();
        return accented;
    }
    if (const double *mu = m_tables.space(name)) {
        auto space = std::make_unique<Atom>(AtomKind::Space);
        space->mu = *mu;
        return space;
    }
    if (const bool *limits = m_tables.function(name)) {
        auto function = std::make_unique<Atom>(AtomKind::Function, AtomType::Op);
        function->text = QString::fromStdString(name);
        function->limits = *limits;
        return function;
    }
    if (const SymbolInfo *symbol = m_tables.symbol(name)) {
        auto atom = std::make_unique<Atom>(symbol->large ? AtomKind::BigOp : AtomKind::Char, symbol->type);
        atom->code = symbol->code;
        atom->limits = symbol->limits;
        atom->alphabet = symbol->italic ? Alphabet::Italic : Alphabet::Upright;
        return atom;
    }
    throw ex_parse("Unknown command: \\" + name);
}

// A character listed in the tables takes its type and glyph from there. Any other stands for
// itself, a letter such as x in italic and the rest upright. Invalid code points are replaced
// before the lookup.
AtomPtr FormulaParser::makeChar(char32_t c) const
{
    auto atom = std::make_unique<Atom>(AtomKind::Char);
    if (!isValidCodePoint(c))
        c = 0xFFFD;
    if (const CharInfo *info = m_tables.character(c)) {
        atom->type = info->type;
        atom->code = info->glyph;
        return atom;
    }
    atom->code = c;
    atom->alphabet = isAsciiLetter(c) ? Alphabet::Italic : Alphabet::Upright;
    return atom;
}

} // namespace tex
