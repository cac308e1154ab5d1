/*
 * Turns a query into a self-registration command and back by way of UrlCommandArgs. Parsing needs
 * the matching action and login settings that are not null, but leaves the user name and password
 * unchecked, unlike a login.
 */
#include "SelfRegistrationUrlCommand.h"

#include "impl/UrlCommandArgs.h"

using url_commands_impl::UrlCommandArgs;

SelfRegistrationUrlCommand::SelfRegistrationUrlCommand()
    : UrlCommand(UrlCommandType::SelfRegistration, true)
{
}

SelfRegistrationUrlCommand::SelfRegistrationUrlCommand(const UserLoginSettings &userLoginSettings,
                                                       const ProxySettings &proxySettings, const QString &profileName)
    : UrlCommand(UrlCommandType::SelfRegistration, false)
    , m_userLoginSettings(userLoginSettings)
    , m_proxySettings(proxySettings)
    , m_profileName(profileName)
{
}

QUrlQuery SelfRegistrationUrlCommand::toUrlQuery() const
{
    UrlCommandArgs args;
    args.type = type();
    args.userLoginSettings = m_userLoginSettings;
    args.proxySettings = m_proxySettings;
    args.profileName = m_profileName;
    return args.toUrlQuery();
}

SelfRegistrationUrlCommand SelfRegistrationUrlCommand::fromUrlQuery(const QUrlQuery &urlQuery)
{
    const UrlCommandArgs args = UrlCommandArgs::fromUrlQuery(urlQuery);
    if (args.type != UrlCommandType::SelfRegistration || args.userLoginSettings.isNull())
        return SelfRegistrationUrlCommand();
    // Covers both an absent "profile" and an empty "profile=". As an empty name is left out when
    // writing, a command constructed with one comes back from its own query named
    // "self-registration".
    const QString profileName = args.profileName.isEmpty() ? QStringLiteral("self-registration") : args.profileName;
    return SelfRegistrationUrlCommand(args.userLoginSettings, args.proxySettings, profileName);
}
