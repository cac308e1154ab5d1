#pragma once

#include <QString>

#include <functional>

class AppContext;
class Profile;
class ProxySettings;
class UserLoginSettings;

// Finds, creates, fills and activates the profile a URL command names.
class UrlCommandUtils
{
public:
    // Asked before a valid stored login or an enabled proxy is replaced by other values;
    // the text says which profile and what changes. False keeps the profile as it is.
    using Confirm = std::function<bool(const QString &question)>;

    static Profile *getOrCreateProfile(const UserLoginSettings &loginSettings, const QString &profileName);
    static void overwriteProfileUserLoginSettings(Profile *profile, const UserLoginSettings &loginSettings);
    static void overwriteProfileNetworkProxySettings(Profile *profile, const ProxySettings &proxySettings);
    // Null when no profile results or the user keeps the stored values.
    static Profile *activateProfile(AppContext *appContext, const UserLoginSettings &loginSettings,
                                    const QString &profileName, const ProxySettings &proxySettings,
                                    const Confirm &confirm = Confirm());
    // The question asked before the profile's stored login or proxy change; empty when
    // nothing valid would be replaced.
    static QString overwriteQuestion(const Profile *profile, const UserLoginSettings &loginSettings,
                                     const ProxySettings &proxySettings);
};
