#pragma once

#include "impl/Font_qt.h"

#include <QFont>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tex {

// TeX's classes of atoms; they decide the spacing between neighbours.
enum class AtomType { Ord, Op, Bin, Rel, Open, Close, Punct, Inner };

enum FontId { MathFont, TextFont, TextBoldFont, TextItalicFont, FontCount };

struct SymbolInfo
{
    char32_t code = 0;
    AtomType type = AtomType::Ord;
    bool italic = false;
    bool large = false;
    bool limits = false;
    bool delimiter = false;
};

struct AccentInfo
{
    char32_t code = 0;
    bool wide = false;
};

struct CharInfo
{
    AtomType type = AtomType::Ord;
    char32_t glyph = 0;
};

// Layout lengths in em of the current size.
struct FormulaParameters
{
    double scriptScale = 0.7;
    double scriptScriptScale = 0.5;
    double axisHeight = 0.25;
    double xHeight = 0.431;
    double ruleThickness = 0.04;
    double supShiftDisplay = 0.413;
    double supShiftText = 0.363;
    double supDrop = 0.386;
    double subShift = 0.15;
    double subShiftWithSup = 0.247;
    double subDrop = 0.05;
    double scriptSpace = 0.05;
    double numShiftDisplay = 0.677;
    double numShiftText = 0.394;
    double denomShiftDisplay = 0.686;
    double denomShiftText = 0.345;
    double fractionPadding = 0.12;
    double bigOpScaleDisplay = 1.45;
    double bigOpSpacing = 0.15;
    double delimiterFactor = 0.901;
    double delimiterShortfall = 0.5;
    double nullDelimiterSpace = 0.12;
    double accentGap = 0.06;
};

// The tables the layer starts with: fonts, symbols and parameters read from the XML files
// of the resources. Exists between LaTeX::init and LaTeX::release.
class FormulaTables
{
public:
    static FormulaTables *instance() { return s_instance.get(); }
    // Throws ex_tex when a table cannot be read.
    static void create();
    static void destroy();

    const SymbolInfo *symbol(const std::string &name) const;
    const AccentInfo *accent(const std::string &name) const;
    const CharInfo *character(char32_t code) const;
    // The limits flag of an operator name, null when there is no such name.
    const bool *function(const std::string &name) const;
    const double *space(const std::string &name) const;
    const FormulaParameters &parameters() const { return m_parameters; }
    const QFont &font(FontId id) const { return m_fonts[id]; }

private:
    FormulaTables() = default;
    void loadParameters();
    void loadSymbols();

    std::map<std::string, SymbolInfo> m_symbols;
    std::map<std::string, AccentInfo> m_accents;
    std::map<char32_t, CharInfo> m_chars;
    std::map<std::string, bool> m_functions;
    std::map<std::string, double> m_spaces;
    FormulaParameters m_parameters;
    std::vector<std::unique_ptr<Font_qt>> m_fontFiles;
    QFont m_fonts[FontCount];

    static std::unique_ptr<FormulaTables> s_instance;
};

} // namespace tex
