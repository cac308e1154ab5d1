/*
 * Maps the general settings to and from Opts through one table that also drives comparison. The
 * constructor loads an empty Opts, which fills the members with the table's defaults. Two settings
 * need codecs of their own: the language travels as a text code, and the start-with-system flag is
 * read back only in the web distribution.
 */
#include "config_sections/GeneralConfig.h"

#include "application_config/ConfigSectionFields.h"
#include "misc/DistributionChannel.h"

namespace {

struct LanguageCodeCodec
{
    static void put(Opts *o, const QString &k, Tr::LanguageId v) { o->putString(k, Tr::toLanguageCode(v)); }
    // The default is turned into its code and back, so a missing key takes the same path as a
    // stored one.
    static Tr::LanguageId get(const Opts &o, const QString &k, Tr::LanguageId d)
    {
        return Tr::toLanguageId(o.getString(k, Tr::toLanguageCode(d)));
    }
};

// Read only in the web distribution; written in every one.
struct WebOnlyBoolCodec
{
    static void put(Opts *o, const QString &k, bool v) { o->putBool(k, v); }
    // Outside the web distribution the stored value is ignored: a stored false loads as true, the
    // default in the table, and the next toOpts writes true.
    static bool get(const Opts &o, const QString &k, bool d) { return DistributionChannel::isWeb() ? o.getBool(k, d) : d; }
};

} // namespace

const QString GeneralConfig::ClassName = QStringLiteral("GeneralConfig");

const auto &GeneralConfig::fields()
{
    using namespace config_section_fields;
    using C = GeneralConfig;
    // The quoted names are the storage keys. Renaming one makes values stored under the old name
    // go unread, so the default applies instead.
    static const auto table = std::make_tuple(
        field("m_isMinimizeToSystemTrayOnClose", &C::m_isMinimizeToSystemTrayOnClose, true),
        field("m_isMinimizeToSystemTrayOnMinimize", &C::m_isMinimizeToSystemTrayOnMinimize, false),
        field("m_viewMode", &C::m_viewMode, ViewMode::Single),
        field("m_isShowNumberOfUnreadMessagesOnSystemTrayIcon", &C::m_isShowNumberOfUnreadMessagesOnSystemTrayIcon, true),
        field("m_isBlinkNumberOfUnreadMessagesOnSystemTrayIcon", &C::m_isBlinkNumberOfUnreadMessagesOnSystemTrayIcon, true),
        field<WebOnlyBoolCodec>("m_isStartWhenOperatingSystemStarts", &C::m_isStartWhenOperatingSystemStarts, true),
        field("m_isMinimizeToSystemTrayOnStartup", &C::m_isMinimizeToSystemTrayOnStartup, false),
        field("m_isMainMenuVisible", &C::m_isMainMenuVisible, true),
        field("m_isStatusBarVisible", &C::m_isStatusBarVisible, false),
        field<LanguageCodeCodec>("m_languageCode", &C::m_languageCode, Tr::English));
    return table;
}

GeneralConfig::GeneralConfig()
    : TypedConfigSection(QStringLiteral("general"))
{
    fromOpts(Opts());
}

Opts GeneralConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void GeneralConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool GeneralConfig::operator==(const GeneralConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
