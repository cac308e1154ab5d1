/*
 * Loads, stores and compares the colour scheme through a field table, then adjusts the loaded
 * result to the desktop. Colours travel as text through a codec. After the fields are read, the
 * system mode is dropped where the desktop's theme cannot be watched, and where it stays on, the
 * dark flag follows the system theme instead of the stored value.
 */
#include "config_sections/PaletteConfig.h"

#include "application_config/ConfigSectionFields.h"
#include "config_sections/DesktopDefaults.h"

namespace {

// "#rrggbb"; a text that gives no valid colour reads as the default.
struct ColorCodec
{
    static void put(Opts *o, const QString &k, const QColor &v) { o->putString(k, v.name()); }
    static QColor get(const Opts &o, const QString &k, const QColor &d)
    {
        // A missing key gives a null string, which is no valid colour, so it ends at the default
        // just like a malformed text.
        const QColor color = QColor::fromString(o.getString(k, QString()));
        return color.isValid() ? color : d;
    }
};

} // namespace

const QString PaletteConfig::ClassName = QStringLiteral("PaletteConfig");

const auto &PaletteConfig::fields()
{
    using namespace config_section_fields;
    using C = PaletteConfig;
    static const auto table = std::make_tuple(
        field("m_useSystemMode", &C::m_useSystemMode, false),
        field("m_isDarkMode", &C::m_isDarkMode, true),
        field<ColorCodec>("m_tintColorLight", &C::m_tintColorLight, predefinedTints().first()),
        field<ColorCodec>("m_tintColorDark", &C::m_tintColorDark, predefinedTints().first()),
        field("m_saturationDark", &C::m_saturationDark, -85),
        field("m_saturationLight", &C::m_saturationLight, -95),
        field("m_lightnessDark", &C::m_lightnessDark, 0),
        field("m_lightnessLight", &C::m_lightnessLight, 0));
    return table;
}

PaletteConfig::PaletteConfig()
    : TypedConfigSection(QStringLiteral("palette"))
{
    fromOpts(Opts());
}

Opts PaletteConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void PaletteConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
    // Must come after the fields are read and before the test below: it may clear the flag, and
    // then the stored dark mode has to stand.
    setUseSystemMode(m_useSystemMode);
    if (m_useSystemMode)
        m_isDarkMode = DesktopDefaults::isSystemThemeDark();
}

bool PaletteConfig::operator==(const PaletteConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}

void PaletteConfig::setUseSystemMode(bool useSystemMode)
{
    // A request for system mode may leave the flag false. The dark flag is not touched here; only
    // fromOpts takes it from the system.
    m_useSystemMode = useSystemMode && DesktopDefaults::isSystemThemeWatcherSupported();
}

const QList<QColor> &PaletteConfig::predefinedTints()
{
    // The first entry is the default of both the light and the dark tint, so changing the order
    // changes those defaults.
    static const QList<QColor> tints{
        QColor(0x0a, 0x73, 0xff), QColor(0x93, 0x33, 0x96), QColor(0xf4, 0x41, 0x9e), QColor(0xde, 0x2c, 0x3f),
        QColor(0xf5, 0x80, 0x1e), QColor(0xfe, 0xc9, 0x29), QColor(0x66, 0xbe, 0x46), QColor(0x98, 0x98, 0x98),
    };
    return tints;
}
