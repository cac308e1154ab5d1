#pragma once

#include "application_config/TypedConfigSection.h"
#include "prime/Version.h"

#include <QString>

// The update checker's settings, common to all profiles: the hourly check, the version
// the user chose to skip, and the addresses of the version text and the download page.
class UpdateCheckerConfig : public TypedConfigSection<UpdateCheckerConfig>
{
public:
    static const QString ClassName;
    static const char *const DefaultVersionUrl;
    static const char *const DefaultDownloadUrl;

    UpdateCheckerConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const UpdateCheckerConfig &other) const;
    bool operator!=(const UpdateCheckerConfig &other) const { return !(*this == other); }

    bool isAutoCheckForUpdatesEnabled() const { return m_isAutoCheckForUpdatesEnabled; }
    void setAutoCheckForUpdatesEnabled(bool value) { m_isAutoCheckForUpdatesEnabled = value; }
    const Version &skipedAppVersion() const { return m_skipedAppVersion; }
    void setSkipedAppVersion(const Version &value) { m_skipedAppVersion = value; }
    const QString &versionUrl() const { return m_versionUrl; }
    void setVersionUrl(const QString &value) { m_versionUrl = value; }
    const QString &downloadUrl() const { return m_downloadUrl; }
    void setDownloadUrl(const QString &value) { m_downloadUrl = value; }

private:
    static const auto &fields();

    bool m_isAutoCheckForUpdatesEnabled;
    Version m_skipedAppVersion;
    QString m_versionUrl;
    QString m_downloadUrl;
};
