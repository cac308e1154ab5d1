/*
 * Finds or creates the profile a URL command is meant for, asks before stored values are replaced,
 * writes the new ones and makes the profile current. activateProfile runs these steps in that
 * order. Null login or proxy settings mean the URL carried none, and that part of the profile is
 * left alone.
 */
#include "UrlCommandUtils.h"

#include "AppContext.h"
#include "UserLoginSettings.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "config_sections/NetworkProxyConfig.h"
#include "impl/Msg.h"
#include "misc/ProxySettings.h"
#include "widgets/window/WidgetUtil.h"

#include <QDebug>
#include <QMainWindow>
#include <QStringList>

using url_command_processor_impl::Msg;

namespace {

// The password is left out on purpose of identity: the same account with a new password still
// finds its profile, and overwriteQuestion then reports the change.
bool isSameLogin(const LoginConfig &login, const UserLoginSettings &settings)
{
    return login.ombrixServerHost() == settings.serverHostPort().host()
        && login.ombrixServerPort() == settings.serverHostPort().port() && login.userName() == settings.userName();
}

QString hostPortText(const QString &host, quint16 port)
{
    return host.isEmpty() ? Msg::none() : host + QLatin1Char(':') + QString::number(port);
}

} // namespace

Profile *UrlCommandUtils::getOrCreateProfile(const UserLoginSettings &loginSettings, const QString &profileName)
{
    ApplicationConfig *config = ApplicationConfig::global();
    // Without login settings nothing is created: the name must belong to an existing profile, or
    // the result is null.
    if (loginSettings.isNull())
        return profileName.isEmpty() ? nullptr : config->findProfile(profileName);

    // A profile that already holds this login wins, even over a different profileName.
    for (Profile *profile : config->profiles()) {
        if (isSameLogin(LoginConfig::getFrom(profile), loginSettings))
            return profile;
    }
    // An unknown name is created, and a known one is reused only while it has no usable login. If
    // it holds another account, the code goes on to a generated name and leaves that profile as it
    // is.
    if (!profileName.isEmpty()) {
        Profile *named = config->findProfile(profileName);
        if (!named)
            return config->getOrCreateProfile(profileName);
        if (!LoginConfig::getFrom(named).isValidForLogin())
            return named;
    }
    const QString base = loginSettings.userName() + QLatin1Char('@') + loginSettings.serverHostPort().host()
                       + QLatin1Char(':') + QString::number(loginSettings.serverHostPort().port());
    // With user joe, host srv and port 5000 the names tried are "joe@srv:5000", "joe@srv:5000-1",
    // "joe@srv:5000-2" and so on until one is free.
    QString name = base;
    for (int number = 1; config->findProfile(name); ++number)
        name = base + QLatin1Char('-') + QString::number(number);
    return config->getOrCreateProfile(name);
}

// Changes a copy of the section and saves it whole, so its other values stay as they were.
void UrlCommandUtils::overwriteProfileUserLoginSettings(Profile *profile, const UserLoginSettings &loginSettings)
{
    LoginConfig login = LoginConfig::getFrom(profile);
    login.setOmbrixServerHost(loginSettings.serverHostPort().host());
    login.setOmbrixServerPort(loginSettings.serverHostPort().port());
    login.setUserName(loginSettings.userName());
    login.setPassword(loginSettings.password());
    login.saveTo(profile);
}

void UrlCommandUtils::overwriteProfileNetworkProxySettings(Profile *profile, const ProxySettings &proxySettings)
{
    NetworkProxyConfig proxy = NetworkProxyConfig::getFrom(profile);
    // Null settings would switch the proxy off here; activateProfile calls this only with settings
    // that aren't null.
    proxy.setProxyEnabled(!proxySettings.isNull());
    proxy.setProxyServerHost(proxySettings.host());
    proxy.setProxyServerPort(proxySettings.port());
    proxy.setProxyUserName(proxySettings.userName());
    proxy.setProxyUserPassword(proxySettings.password());
    proxy.saveTo(profile);
}

// Builds one line for each difference and returns an empty text when there is nothing to ask. A
// profile without a usable login has nothing to lose, so its login part is skipped.
QString UrlCommandUtils::overwriteQuestion(const Profile *profile, const UserLoginSettings &loginSettings,
                                           const ProxySettings &proxySettings)
{
    QStringList changes;
    const LoginConfig &login = LoginConfig::getFrom(profile);
    if (!loginSettings.isNull() && login.isValidForLogin()) {
        const HostPort &to = loginSettings.serverHostPort();
        // The new values are trimmed for the comparison, so "joe " against a stored "joe" isn't
        // reported as a change.
        if (login.ombrixServerHost() != to.host().trimmed() || login.ombrixServerPort() != to.port())
            changes.append(Msg::serverChange().arg(hostPortText(login.ombrixServerHost(), login.ombrixServerPort()),
                                                   hostPortText(to.host().trimmed(), to.port())));
        if (login.userName() != loginSettings.userName().trimmed())
            changes.append(Msg::userChange().arg(login.userName(), loginSettings.userName().trimmed()));
        // Says only that the password changes, without showing either one.
        if (login.password() != loginSettings.password().trimmed())
            changes.append(Msg::passwordChange());
    }
    const NetworkProxyConfig &proxy = NetworkProxyConfig::getFrom(profile);
    // Only a proxy in use is worth a question; one that is switched off is replaced without
    // asking.
    if (!proxySettings.isNull() && proxy.isProxyEnabled()
        && (proxy.proxyServerHost() != proxySettings.host() || proxy.proxyServerPort() != proxySettings.port()
            || proxy.proxyUserName() != proxySettings.userName()
            || proxy.proxyUserPassword() != proxySettings.password()))
        changes.append(Msg::proxyChange().arg(hostPortText(proxy.proxyServerHost(), proxy.proxyServerPort()),
                                              hostPortText(proxySettings.host(), proxySettings.port())));
    if (changes.isEmpty())
        return QString();
    return Msg::replaceLogin().arg(profile->profileName()) + QStringLiteral("\n\n") + changes.join(QLatin1Char('\n'))
         + QStringLiteral("\n\n") + Msg::applyQuestion();
}

Profile *UrlCommandUtils::activateProfile(AppContext *appContext, const UserLoginSettings &loginSettings,
                                          const QString &profileName, const ProxySettings &proxySettings,
                                          const Confirm &confirm)
{
    Profile *profile = getOrCreateProfile(loginSettings, profileName);
    if (!profile)
        return nullptr;
    const QString question = overwriteQuestion(profile, loginSettings, proxySettings);
    // Asked before anything is written, so a refusal leaves the stored login and proxy untouched.
    // Without a confirm callback the answer counts as no.
    if (!question.isEmpty() && !(confirm && confirm(question))) {
        qInfo().noquote() << "URL command declined for profile" << profile->profileName();
        return nullptr;
    }
    if (!proxySettings.isNull())
        overwriteProfileNetworkProxySettings(profile, proxySettings);
    if (!loginSettings.isNull())
        overwriteProfileUserLoginSettings(profile, loginSettings);
    // The profile becomes current only after its settings are saved, so whatever reacts to the
    // switch can read the new values.
    profile->setActive(true);
    appContext->setCurrentProfile(profile->profileName());
    if (QMainWindow *window = appContext->mainWindow())
        WidgetUtil::showRaiseActivate(window);
    return profile;
}
