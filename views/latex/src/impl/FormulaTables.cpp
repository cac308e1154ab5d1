/*
 * Fills one shared set of fonts, layout parameters and command tables from two XML files under
 * RES_BASE, then answers lookups by name or character. create() has to run before the shared
 * instance can be used. FormulaParser asks the lookup methods what a command or character means,
 * and gets null for one that isn't listed. A missing code or an unknown atom type ends the load
 * with ex_tex, while elements of an unknown kind are passed over.
 */
#include "impl/FormulaTables.h"

#include "impl/LaTeX.h"
#include "impl/TeXException.h"
#include "impl/XmlFile.h"

#include <cstring>

namespace tex {

std::unique_ptr<FormulaTables> FormulaTables::s_instance;

namespace {

// A missing attribute arrives as null, matches nothing and throws like an unknown name, so the
// type is mandatory wherever this is called.
AtomType atomTypeFromName(const char *name)
{
    static const std::pair<const char *, AtomType> kTypes[] = {
        {"ord", AtomType::Ord},     {"op", AtomType::Op},       {"bin", AtomType::Bin},
        {"rel", AtomType::Rel},     {"open", AtomType::Open},   {"close", AtomType::Close},
        {"punct", AtomType::Punct}, {"inner", AtomType::Inner},
    };
    for (const auto &[text, type] : kTypes) {
        if (name && std::strcmp(name, text) == 0)
            return type;
    }
    throw ex_tex(std::string("Unknown atom type in formula tables: ") + (name ? name : ""));
}

// The text is read as hexadecimal, with or without a 0x prefix: 2032 gives 0x2032, not the decimal
// number. Only a missing attribute throws.
char32_t codeAttribute(const tinyxml2::XMLElement *element, const char *name)
{
    const char *text = element->Attribute(name);
    if (!text)
        throw ex_tex(std::string("Missing attribute in formula tables: ") + name);
    return char32_t(std::strtoul(text, nullptr, 16));
}

void load(tinyxml2::XMLDocument &document, const std::string &relative)
{
    const std::string path = RES_BASE + "/" + relative;
    if (LoadFile(document, path.c_str()) != tinyxml2::XML_SUCCESS)
        throw ex_tex("Can't load formula tables from " + path + ": " + document.ErrorStr());
}

} // namespace

// Does nothing if the tables exist already. They are built in a local pointer and published only
// when both loads succeed, so after an exception s_instance is still null and a later call can try
// again.
void FormulaTables::create()
{
    if (s_instance)
        return;
    std::unique_ptr<FormulaTables> tables(new FormulaTables);
    tables->loadParameters();
    tables->loadSymbols();
    s_instance = std::move(tables);
}

// Frees the maps too, so pointers from the lookup methods and references to the tables must no
// longer be in use. create() can load everything anew afterwards.
void FormulaTables::destroy()
{
    s_instance.reset();
}

void FormulaTables::loadParameters()
{
    tinyxml2::XMLDocument document;
    load(document, "tables/parameters.xml");
    const tinyxml2::XMLElement *root = document.RootElement();
    if (!root)
        throw ex_tex("Empty formula parameters");

    static const std::pair<const char *, FontId> kFonts[] = {
        {"math", MathFont}, {"text", TextFont}, {"textbold", TextBoldFont}, {"textitalic", TextItalicFont}};
    for (const tinyxml2::XMLElement *font = root->FirstChildElement("font"); font;
         font = font->NextSiblingElement("font")) {
        const char *id = font->Attribute("id");
        const char *file = font->Attribute("path");
        // An incomplete font entry is skipped, as is one with an unknown id; neither stops the
        // load.
        if (!id || !file)
            continue;
        for (const auto &[name, fontId] : kFonts) {
            if (std::strcmp(id, name) != 0)
                continue;
            auto fontFile = std::make_unique<Font_qt>(RES_BASE + "/" + file, 1.0f);
            QFont qfont = fontFile->qfont();
            // Without hinting, glyph shapes aren't fitted to the pixel grid, so their proportions
            // hold from one size to another.
            qfont.setHintingPreference(QFont::PreferNoHinting);
            qfont.setStyleStrategy(QFont::PreferAntialias);
            // Bold and italic follow from the slot the font fills and replace whatever the font
            // object reported.
            qfont.setBold(fontId == TextBoldFont);
            qfont.setItalic(fontId == TextItalicFont);
            m_fonts[fontId] = qfont;
            m_fontFiles.push_back(std::move(fontFile));
        }
    }

    // Ties each name in the XML to a member. A new parameter needs a row here, or its value in the
    // file is ignored.
    static const std::pair<const char *, double FormulaParameters::*> kParameters[] = {
        {"scriptScale", &FormulaParameters::scriptScale},
        {"scriptScriptScale", &FormulaParameters::scriptScriptScale},
        {"axisHeight", &FormulaParameters::axisHeight},
        {"xHeight", &FormulaParameters::xHeight},
        {"ruleThickness", &FormulaParameters::ruleThickness},
        {"supShiftDisplay", &FormulaParameters::supShiftDisplay},
        {"supShiftText", &FormulaParameters::supShiftText},
        {"supDrop", &FormulaParameters::supDrop},
        {"subShift", &FormulaParameters::subShift},
        {"subShiftWithSup", &FormulaParameters::subShiftWithSup},
        {"subDrop", &FormulaParameters::subDrop},
        {"scriptSpace", &FormulaParameters::scriptSpace},
        {"numShiftDisplay", &FormulaParameters::numShiftDisplay},
        {"numShiftText", &FormulaParameters::numShiftText},
        {"denomShiftDisplay", &FormulaParameters::denomShiftDisplay},
        {"denomShiftText", &FormulaParameters::denomShiftText},
        {"fractionPadding", &FormulaParameters::fractionPadding},
        {"bigOpScaleDisplay", &FormulaParameters::bigOpScaleDisplay},
        {"bigOpSpacing", &FormulaParameters::bigOpSpacing},
        {"delimiterFactor", &FormulaParameters::delimiterFactor},
        {"delimiterShortfall", &FormulaParameters::delimiterShortfall},
        {"nullDelimiterSpace", &FormulaParameters::nullDelimiterSpace},
        {"accentGap", &FormulaParameters::accentGap},
    };
    for (const tinyxml2::XMLElement *param = root->FirstChildElement("param"); param;
         param = param->NextSiblingElement("param")) {
        const char *name = param->Attribute("name");
        for (const auto &[text, member] : kParameters) {
            // The current value is passed as the fallback, so a missing or unreadable number
            // leaves the parameter as it was. If a name occurs twice, the last readable value
            // holds.
            if (name && std::strcmp(name, text) == 0)
                m_parameters.*member = param->DoubleAttribute("value", m_parameters.*member);
        }
    }
}

// Sorts each child of the root into a map by its element name. A repeated key replaces the earlier
// entry, and absent flags such as large or limits read as false.
void FormulaTables::loadSymbols()
{
    tinyxml2::XMLDocument document;
    load(document, "tables/symbols.xml");
    const tinyxml2::XMLElement *root = document.RootElement();
    if (!root)
        throw ex_tex("Empty formula symbols");
    for (const tinyxml2::XMLElement *e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char *element = e->Name();
        const char *name = e->Attribute("name");
        if (std::strcmp(element, "symbol") == 0 && name) {
            SymbolInfo info;
            info.code = codeAttribute(e, "code");
            info.type = atomTypeFromName(e->Attribute("type"));
            info.italic = e->BoolAttribute("italic");
            info.large = e->BoolAttribute("large");
            info.limits = e->BoolAttribute("limits");
            info.delimiter = e->BoolAttribute("delimiter");
            m_symbols[name] = info;
        } else if (std::strcmp(element, "function") == 0 && name) {
            m_functions[name] = e->BoolAttribute("limits");
        } else if (std::strcmp(element, "accent") == 0 && name) {
            m_accents[name] = AccentInfo{codeAttribute(e, "code"), e->BoolAttribute("wide")};
        } else if (std::strcmp(element, "space") == 0 && name) {
            m_spaces[name] = e->DoubleAttribute("mu");
        } else if (std::strcmp(element, "char") == 0) {
            // Keyed by the source character instead of a name: code is what the formula contains,
            // and glyph is the code that makeChar() puts in the atom.
            m_chars[codeAttribute(e, "code")] = CharInfo{atomTypeFromName(e->Attribute("type")), codeAttribute(e, "glyph")};
        }
    }
}

// The pointer leads into the map itself. It stays good until destroy(), because the maps are
// filled only while loading.
const SymbolInfo *FormulaTables::symbol(const std::string &name) const
{
    const auto it = m_symbols.find(name);
    return it == m_symbols.end() ? nullptr : &it->second;
}

const AccentInfo *FormulaTables::accent(const std::string &name) const
{
    const auto it = m_accents.find(name);
    return it == m_accents.end() ? nullptr : &it->second;
}

const CharInfo *FormulaTables::character(char32_t code) const
{
    const auto it = m_chars.find(code);
    return it == m_chars.end() ? nullptr : &it->second;
}

// Test the pointer to learn whether the function is known and the value to learn whether it takes
// limits; a known function can well point to false.
const bool *FormulaTables::function(const std::string &name) const
{
    const auto it = m_functions.find(name);
    return it == m_functions.end() ? nullptr : &it->second;
}

const double *FormulaTables::space(const std::string &name) const
{
    const auto it = m_spaces.find(name);
    return it == m_spaces.end() ? nullptr : &it->second;
}

} // namespace tex
