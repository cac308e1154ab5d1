/*
 * Turns a query into a login command and back, with UrlCommandArgs as the intermediate form in
 * both directions. Parsing checks the action first, then whether the arguments are enough to log
 * in, and gives the null command if either check fails. The constructor that takes arguments marks
 * the command as valid without checking them, so these rules hold only for commands that come from
 * fromUrlQuery().
 */
#include "LoginUrlCommand.h"

#include "impl/UrlCommandArgs.h"

using url_commands_impl::UrlCommandArgs;

namespace {

// QString's comparison treats null and empty as equal, so a missing password equals an empty one
// here, although fromUrlQuery() tells the two apart.
bool isEqual(const UserLoginSettings &a, const UserLoginSettings &b)
{
    return a.isNull() == b.isNull() && a.serverHostPort() == b.serverHostPort() && a.userName() == b.userName()
        && a.password() == b.password();
}

} // namespace

LoginUrlCommand::LoginUrlCommand()
    : UrlCommand(UrlCommandType::Login, true)
{
}

LoginUrlCommand::LoginUrlCommand(const UserLoginSettings &userLoginSettings, const ProxySettings &proxySettings,
                                 const QString &profileName, qint64 roomIdToOpen, qint64 textMessageIdToOpen,
                                 const IntercomSettings &intercomSettings)
    : UrlCommand(UrlCommandType::Login, false)
    , m_userLoginSettings(userLoginSettings)
    , m_proxySettings(proxySettings)
    , m_profileName(profileName)
    , m_roomIdToOpen(roomIdToOpen)
    , m_textMessageIdToOpen(textMessageIdToOpen)
    , m_intercomSettings(intercomSettings)
{
}

QUrlQuery LoginUrlCommand::toUrlQuery() const
{
    UrlCommandArgs args;
    args.type = type();
    args.userLoginSettings = m_userLoginSettings;
    args.proxySettings = m_proxySettings;
    args.profileName = m_profileName;
    args.roomIdToOpen = m_roomIdToOpen;
    args.textMessageIdToOpen = m_textMessageIdToOpen;
    args.intercomSettings = m_intercomSettings;
    return args.toUrlQuery();
}

LoginUrlCommand LoginUrlCommand::fromUrlQuery(const QUrlQuery &urlQuery)
{
    const UrlCommandArgs args = UrlCommandArgs::fromUrlQuery(urlQuery);
    if (args.type != UrlCommandType::Login)
        return LoginUrlCommand();
    // isNull() rather than isEmpty() is deliberate for the user name and password: an absent key
    // is read as a null string, a present but empty one as a non-null string. A link with "pw="
    // can therefore pass, while one without "pw" is refused.
    const bool isValid = args.userLoginSettings.isNull()
        ? !args.profileName.isEmpty()
        : !args.userLoginSettings.userName().isNull() && !args.userLoginSettings.password().isNull();
    if (!isValid)
        return LoginUrlCommand();
    return LoginUrlCommand(args.userLoginSettings, args.proxySettings, args.profileName, args.roomIdToOpen,
                           args.textMessageIdToOpen, args.intercomSettings);
}

bool LoginUrlCommand::operator==(const LoginUrlCommand &other) const
{
    return isNull() == other.isNull() && isEqual(m_userLoginSettings, other.m_userLoginSettings)
        && m_proxySettings == other.m_proxySettings && m_profileName == other.m_profileName
        && m_roomIdToOpen == other.m_roomIdToOpen && m_textMessageIdToOpen == other.m_textMessageIdToOpen
        && m_intercomSettings == other.m_intercomSettings;
}
