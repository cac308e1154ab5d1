#pragma once

#include "impl/Atom.h"

#include <string>

namespace tex {

// Turns formula source into atoms. Throws ex_parse for anything it does not know, naming
// the command or character, and for sources past the length or nesting bound.
class FormulaParser
{
public:
    static constexpr std::size_t MaxLength = 4000;
    static constexpr int MaxDepth = 64;

    FormulaParser(const std::wstring &source, const FormulaTables &tables);

    AtomPtr parse();

private:
    enum class Stop { End, Brace, Bracket, Right };

    AtomPtr parseRow(Stop stop);
    AtomPtr parseArgument();
    AtomPtr parseCommand(const std::string &name);
    AtomPtr parseGroupOrToken();
    AtomPtr makeChar(char32_t c) const;
    char32_t parseDelimiter(const char *after);
    std::string readCommandName();
    QString readRawGroup();
    void attachScript(std::vector<AtomPtr> &row, bool superscript, AtomPtr script);
    void skipSpaces();
    bool atEnd() const { return m_pos >= m_source.size(); }
    char32_t peek() const { return atEnd() ? 0 : char32_t(m_source[m_pos]); }

    struct DepthGuard
    {
        explicit DepthGuard(int &depth);
        ~DepthGuard() { --m_depth; }
        int &m_depth;
    };

    const std::wstring &m_source;
    const FormulaTables &m_tables;
    std::size_t m_pos = 0;
    int m_depth = 0;
    char32_t m_rightDelimiter = 0;
};

} // namespace tex
