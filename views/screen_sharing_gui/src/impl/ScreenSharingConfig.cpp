/*
 * Stores the pointer's look as a configuration section. One table binds each key to its member and
 * default, and reading, writing and comparing all use that table, so a new setting needs a member
 * and a table row and is then covered by all three.
 */
#include "impl/ScreenSharingConfig.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigSectionFields.h"


namespace screen_sharing_gui_impl {

namespace {

// A colour as its unsigned AARRGGBB value in decimal.
struct ArgbColor
{
    // The default 0x80ffff00 is written as 2164260608, above the largest signed 32-bit number,
    // hence the unsigned accessors.
    static void put(Opts *o, const QString &k, const QColor &v) { o->putUInt32(k, v.rgba()); }
    static QColor get(const Opts &o, const QString &k, const QColor &d)
    {
        // fromRgba() keeps the alpha channel; building a QColor directly from the number would
        // make the spot opaque.
        return QColor::fromRgba(o.getUInt32(k, d.rgba()));
    }
    // Compared in the stored form, 8 bits per channel, so a colour still equals itself after being
    // saved and read back.
    static bool equal(const QColor &a, const QColor &b) { return a.rgba() == b.rgba(); }
};

const auto &fields()
{
    using namespace config_section_fields;
    static const auto table = std::make_tuple(
        field("m_cursorSizeInDip", &ScreenSharingConfig::m_cursorSizeInDip, 18),
        field("m_cursorHighlightSpotRadiusInDip", &ScreenSharingConfig::m_cursorHighlightSpotRadiusInDip, 24),
        field<ArgbColor>("m_cursorHighlightSpotColor", &ScreenSharingConfig::m_cursorHighlightSpotColor,
                         QColor::fromRgba(0x80ffff00)));
    return table;
}

} // namespace

const QString ScreenSharingConfig::ClassName = QStringLiteral("ScreenSharingConfig");

ScreenSharingConfig::ScreenSharingConfig() : TypedConfigSection(QStringLiteral("screen-sharing-config"))
{
    // With empty options each member takes its default from the table, here 18, 24 and a half
    // transparent yellow. The members have no initializers, so this must stay.
    fromOpts(Opts());
}

ScreenSharingConfig::ScreenSharingConfig(int cursorSizeInDip, int cursorHighlightSpotRadiusInDip,
                                         const QColor &cursorHighlightSpotColor)
    : ScreenSharingConfig()
{
    m_cursorSizeInDip = cursorSizeInDip;
    m_cursorHighlightSpotRadiusInDip = cursorHighlightSpotRadiusInDip;
    m_cursorHighlightSpotColor = cursorHighlightSpotColor;
}

void ScreenSharingConfig::registerInApplicationConfig()
{
    // Once per configuration store (the process has one; tests make several).
    ApplicationConfig *config = ApplicationConfig::global();
    if (!config->commonConfigSections().findConfigSectionByClassName(ClassName))
        config->registerCommonConfigSection(ScreenSharingConfig());
}

Opts ScreenSharingConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void ScreenSharingConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool ScreenSharingConfig::operator==(const ScreenSharingConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}

} // namespace screen_sharing_gui_impl
