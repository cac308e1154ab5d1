/*
 * Stores the update settings through one table that ties each key to a member and its default.
 * Reading, writing and comparing all walk that table, so a new member has to be added to fields()
 * or it is neither saved, reset nor compared.
 */
#include "UpdateCheckerConfig.h"

#include "application_config/ConfigSectionFields.h"

namespace {

// A version as its four numbers joined by dots; an absent key reads as "0.0.0".
struct VersionCodec
{
    static void put(Opts *o, const QString &k, const Version &v) { o->putString(k, v.toMajorMinorPatchBuildString()); }
    // The table's default is not used here: an absent key is parsed from the fallback text
    // instead.
    static Version get(const Opts &o, const QString &k, const Version &)
    {
        return Version::fromString(o.getString(k, QStringLiteral("0.0.0")));
    }
};

} // namespace

const QString UpdateCheckerConfig::ClassName = QStringLiteral("UpdateCheckerConfig");
const char *const UpdateCheckerConfig::DefaultVersionUrl = "https://ombrix.org/client/version/linux";
const char *const UpdateCheckerConfig::DefaultDownloadUrl = "https://ombrix.org/download";

// The return type is deduced, so this definition must stay above the methods that call it.
const auto &UpdateCheckerConfig::fields()
{
    using namespace config_section_fields;
    static const auto table = std::make_tuple(
        field("m_isAutoCheckForUpdatesEnabled", &UpdateCheckerConfig::m_isAutoCheckForUpdatesEnabled, true),
        field<VersionCodec>("m_skipedAppVersion", &UpdateCheckerConfig::m_skipedAppVersion, Version(0, 0, 0, 0)),
        field<TrimmedString>("m_versionUrl", &UpdateCheckerConfig::m_versionUrl, QString::fromLatin1(DefaultVersionUrl)),
        field<TrimmedString>("m_downloadUrl", &UpdateCheckerConfig::m_downloadUrl,
                             QString::fromLatin1(DefaultDownloadUrl)));
    return table;
}

UpdateCheckerConfig::UpdateCheckerConfig()
    : TypedConfigSection(QStringLiteral("update-checker"))
{
    // Empty options give every field its default; the bool has no initial value otherwise.
    fromOpts(Opts());
}

Opts UpdateCheckerConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void UpdateCheckerConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool UpdateCheckerConfig::operator==(const UpdateCheckerConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}
