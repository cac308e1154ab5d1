/*
 * Loads, stores and compares the font and UI scale settings through one table of keys, members and
 * defaults. The constructor reads an empty Opts, so a new section holds the same values as one
 * read with no keys stored. The scale is rounded to an allowed step on reading, while an empty
 * font family stays empty in the member and is replaced only in the value its getter returns.
 */
#include "config_sections/FontsAndUiScaleConfig.h"

#include "application_config/ConfigSectionFields.h"
#include "config_sections/DesktopDefaults.h"

#include <QFontInfo>
#include <QGuiApplication>

namespace {

struct UiScalePercentCodec
{
    static void put(Opts *o, const QString &k, int v) { o->putInt32(k, v); }
    static int get(const Opts &o, const QString &k, int d)
    {
        // Rounds on reading only: m_uiScalePercent is public and put writes it as it stands.
        return FontsAndUiScaleConfig::roundUiScalePercentToValidValue(o.getInt32(k, d));
    }
};

} // namespace

const QString FontsAndUiScaleConfig::ClassName = QStringLiteral("FontsAndUiScaleConfig");

const auto &FontsAndUiScaleConfig::fields()
{
    using namespace config_section_fields;
    using C = FontsAndUiScaleConfig;
    static const auto table = std::make_tuple(
        field("m_textMessageFontZoomPercent", &C::m_textMessageFontZoomPercent, 100),
        field("m_textMessageFontFamily", &C::m_textMessageFontFamily, QString()),
        field("m_monospacedFontZoomPercent", &C::m_monospacedFontZoomPercent, 100),
        field("m_monospacedFontFamily", &C::m_monospacedFontFamily, QString()),
        field<UiScalePercentCodec>("m_uiScalePercent", &C::m_uiScalePercent, 100),
        field("m_fontEngineType", &C::m_fontEngineType, FontEngineType::osStandard()));
    return table;
}

FontsAndUiScaleConfig::FontsAndUiScaleConfig()
    : TypedConfigSection(QStringLiteral("fonts-and-ui-scale"))
{
    fromOpts(Opts());
}

Opts FontsAndUiScaleConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void FontsAndUiScaleConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool FontsAndUiScaleConfig::operator==(const FontsAndUiScaleConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}

QString FontsAndUiScaleConfig::textMessageFontFamily() const
{
    if (!m_textMessageFontFamily.isEmpty())
        return m_textMessageFontFamily;
    // Looked up once, at the first call that finds no stored family; a later change of the
    // application font is not picked up.
    static const QString family = QFontInfo(QGuiApplication::font()).family();
    return family;
}

QString FontsAndUiScaleConfig::monospacedFontFamily() const
{
    if (!m_monospacedFontFamily.isEmpty())
        return m_monospacedFontFamily;
    return DesktopDefaults::monospacedFontFamily();
}

const QList<int> &FontsAndUiScaleConfig::uiScalePercentValidValues()
{
    // Must stay ascending and not empty, since the rounding walks neighbouring pairs and uses both
    // ends as limits.
    static const QList<int> values{100, 125, 150, 175, 200};
    return values;
}

int FontsAndUiScaleConfig::roundUiScalePercentToValidValue(int percent)
{
    const QList<int> &valid = uiScalePercentValidValues();
    // Finds the pair around percent and takes the nearer end. For 112 the distances are 12 and 13,
    // giving 100; for 113 they are 13 and 12, giving 125.
    for (qsizetype i = 0; i + 1 < valid.size(); ++i) {
        const int b = valid[i];
        const int c = valid[i + 1];
        if (b <= percent && percent <= c)
            return percent - b >= c - percent ? c : b;
    }
    // Reached only outside the list: 80 gives 100 and 300 gives 200.
    return percent < valid.first() ? valid.first() : valid.last();
}
