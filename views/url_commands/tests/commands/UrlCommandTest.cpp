/*
 * Checks how URL queries turn into command objects and how those objects turn back into queries,
 * URLs and log texts. A table pairs query strings with expected readings, and one loop parses each
 * entry and compares the fields that matter for its kind of command. Further tests write a
 * command, read it back and compare the two, also after a pass through the encoded URL. The rest
 * cover null commands, type names, masking of passwords and the web redirect form. Log messages
 * count as results here, so a capture object is set up before the calls whose messages are
 * compared.
 */
#include "ActivateUrlCommand.h"
#include "LoginUrlCommand.h"
#include "SelfRegistrationUrlCommand.h"
#include "UrlCommand.h"
#include "UrlCommandType.h"
#include "impl/UrlCommandArgs.h"

#include "testkit/LogCapture.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The text is taken as UTF-8 and split into keys and values by QUrlQuery, so the tables can hold
// plain literals.
QUrlQuery query(const char *text)
{
    return QUrlQuery(QString::fromUtf8(text));
}

// What a query reads as: the kind of command, or none, and its fields.
struct Expected
{
    std::optional<UrlCommandType::Value> type; // empty: a null pointer
    // False means that the login settings must be null, not merely that they go unchecked.
    bool hasLogin = false;
    QString host;
    // The full quint16 range counts as valid, 0 and 65535 included; 65536 and -1 do not.
    quint16 port = 0;
    QString userName; // compared only with login settings
    QString password;
    bool hasProxy = false;
    QString profileName;
    // -1 stands for no room. It is also the reading of a value that is not a number, such as
    // room=twelve. Other negative values are kept: message=-7 reads as -7.
    qint64 roomId = -1;
    qint64 textMessageId = -1;
    IntercomSettings intercom;
    // Compared as a whole list, in order. Left empty, it demands that parsing logs nothing
    // critical.
    QStringList criticalLogs;
};

// Builders of the expected readings.
Expected nothing(const QStringList &criticalLogs = {})
{
    // The type stays empty, which makes the loop expect a null pointer. The remaining fields are
    // then not looked at.
    Expected e;
    e.criticalLogs = criticalLogs;
    return e;
}

Expected activate()
{
    Expected e;
    e.type = UrlCommandType::Activate;
    return e;
}

// A login command that only names a profile. The login and proxy flags stay false, so the loop
// also requires both settings to be null.
Expected forProfile(const QString &profileName, qint64 roomId = -1, qint64 textMessageId = -1,
                    const IntercomSettings &intercom = IntercomSettings())
{
    Expected e;
    e.type = UrlCommandType::Login;
    e.profileName = profileName;
    e.roomId = roomId;
    e.textMessageId = textMessageId;
    e.intercom = intercom;
    return e;
}

// Profile name, ids and intercom settings keep their defaults, so the loop also checks that none
// of them were picked up from the query.
Expected withLogin(const QString &host, quint16 port, const QString &userName, const QString &password,
                   bool hasProxy = false)
{
    Expected e;
    e.type = UrlCommandType::Login;
    e.hasLogin = true;
    e.host = host;
    e.port = port;
    e.userName = userName;
    e.password = password;
    e.hasProxy = hasProxy;
    return e;
}

// For this kind the loop compares host, port and profile name. A missing or empty profile in the
// query is expected to read as "self-registration".
Expected registration(const QString &host, quint16 port, const QString &profileName)
{
    Expected e;
    e.type = UrlCommandType::SelfRegistration;
    e.hasLogin = true;
    e.host = host;
    e.port = port;
    e.profileName = profileName;
    return e;
}

TEST(UrlCommandTest, QueriesReadAsThePartSays)
{
    struct Case
    {
        const char *query;
        Expected expected;
    };
    const QString h = QStringLiteral("h");
    const QString u = QStringLiteral("u");
    const QString p = QStringLiteral("p");
    const QString w = QStringLiteral("w");
    // Action names are case-sensitive: "Login" is unknown and logged as critical, while
    // "undefined" is a known name that gives no command and no message. A login needs either a
    // profile name or host, port, un and pw together. There, present but empty differs from
    // absent: "un=&pw=" is accepted, a query without pw is not. The letters of icom are
    // case-sensitive as well, but their order is free, so "tlsw" switches on all four flags and
    // "SWLT" none. A bad xport, such as 80800, drops only the proxy and leaves the login intact.
    const Case cases[] = {
        {"action=activate", activate()},
        {"", nothing()},
        {"host=h&port=1&un=u&pw=p", nothing()},
        {"action=undefined", nothing()},
        {"action=Login&host=h&port=1&un=u&pw=p", nothing({QStringLiteral("Unexpected name: Login")})},
        {"action=reboot", nothing({QStringLiteral("Unexpected name: reboot")})},
        {"action=login&profile=work", forProfile(QStringLiteral("work"))},
        {"action=login&profile=", nothing()},
        {"action=login&host=h&port=1&un=u", nothing()},
        {"action=login&host=h&port=1&pw=p", nothing()},
        {"action=login&host=h&port=1&un=&pw=", withLogin(h, 1, QStringLiteral(""), QStringLiteral(""))},
        {"action=login&host=h&port=65535&un=u&pw=p", withLogin(h, 65535, u, p)},
        {"action=login&host=h&port=0&un=u&pw=p", withLogin(h, 0, u, p)},
        // A bad port leaves no login settings: valid only for a named profile.
        {"action=login&host=h&port=65536&un=u&pw=p", nothing()},
        {"action=login&host=h&port=-1&un=u&pw=p", nothing()},
        {"action=login&host=h&port=http&un=u&pw=p", nothing()},
        {"action=login&host=h&port=99999999999&un=u&pw=p&profile=p1", forProfile(QStringLiteral("p1"))},
        {"action=login&host=h&un=u&pw=p&profile=p2", forProfile(QStringLiteral("p2"))},
        // A key given twice counts with its first value.
        {"action=login&profile=first&profile=second&action=activate", forProfile(QStringLiteral("first"))},
        {"action=login&profile=w&room=12&message=-7", forProfile(w, 12, -7)},
        {"action=login&profile=w&room=twelve&message=1e3", forProfile(w)},
        {"action=login&profile=w&icom=sw", forProfile(w, -1, -1, IntercomSettings(false, false, true, true))},
        {"action=login&profile=w&icom=xyz", forProfile(w)},
        {"action=login&profile=w&icom=SWLT", forProfile(w)},
        {"action=login&profile=w&icom=tlsw", forProfile(w, -1, -1, IntercomSettings(true, true, true, true))},
        {"action=login&host=h&port=5&un=u&pw=p&xhost=x&xport=8080&xun=xu&xpw=xp", withLogin(h, 5, u, p, true)},
        {"action=login&host=h&port=5&un=u&pw=p&xhost=x&xport=80800", withLogin(h, 5, u, p, false)},
        {"action=self-registration&host=h&port=2", registration(h, 2, QStringLiteral("self-registration"))},
        {"action=self-registration&host=h&port=2&profile=", registration(h, 2, QStringLiteral("self-registration"))},
        {"action=self-registration&host=h&port=2&profile=mine&room=3&icom=l",
         registration(h, 2, QStringLiteral("mine"))},
        {"action=self-registration&profile=mine", nothing()},
    };
    for (const Case &c : cases) {
        // Names the query in the failure output, as all cases share the same check lines.
        SCOPED_TRACE(c.query);
        // Created anew for each case and before the parse, so the messages compared below belong
        // to this query alone.
        testkit::LogCapture log;
        const QSharedPointer<UrlCommand> command = UrlCommand::fromUrlQuery(query(c.query));
        const Expected &e = c.expected;
        // Compared before the branch on the type, so that rejected queries have their messages
        // checked too.
        EXPECT_EQ(log.messages(QtCriticalMsg), e.criticalLogs);
        if (!e.type) {
            EXPECT_TRUE(command.isNull());
            continue;
        }
        // An assertion rather than an expectation, because the lines below dereference the
        // pointer. A failure here ends the whole test, and the cases after it do not run.
        ASSERT_FALSE(command.isNull());
        EXPECT_FALSE(command->isNull());
        // This has to stop the test on a mismatch: the static casts below rely on the type being
        // right. An activate command has no fields to compare and is finished after this line.
        ASSERT_EQ(command->type(), UrlCommandType(*e.type));
        if (*e.type == UrlCommandType::Login) {
            const auto &login = static_cast<const LoginUrlCommand &>(*command);
            EXPECT_EQ(!login.userLoginSettings().isNull(), e.hasLogin);
            if (e.hasLogin) {
                // Host, user name and password are read only when login settings are expected;
                // otherwise the null check above says it all.
                EXPECT_EQ(login.userLoginSettings().serverHostPort(), HostPort(e.host, e.port));
                EXPECT_EQ(login.userLoginSettings().userName(), e.userName);
                EXPECT_EQ(login.userLoginSettings().password(), e.password);
            }
            EXPECT_EQ(!login.proxySettings().isNull(), e.hasProxy);
            EXPECT_EQ(login.profileName(), e.profileName);
            EXPECT_EQ(login.roomIdToOpen(), e.roomId);
            EXPECT_EQ(login.textMessageIdToOpen(), e.textMessageId);
            EXPECT_EQ(login.intercomSettings(), e.intercom);
        } else if (*e.type == UrlCommandType::SelfRegistration) {
            const auto &registration = static_cast<const SelfRegistrationUrlCommand &>(*command);
            EXPECT_EQ(registration.userLoginSettings().serverHostPort(), HostPort(e.host, e.port));
            EXPECT_EQ(registration.profileName(), e.profileName);
        }
    }
}

// Every optional part is set, so the expected text fixes the complete key order: action, login,
// proxy, profile, room, message, icom. The intercom flags true, false, true, true come out as
// "lws", with "t" left out for the false one.
TEST(UrlCommandTest, AllKeysAreWrittenInOrderAndReadBackEqual)
{
    const LoginUrlCommand login(UserLoginSettings(HostPort(QStringLiteral("chat.example.org"), 7443),
                                                  QStringLiteral("ann"), QStringLiteral("s3cret")),
                                ProxySettings(QStringLiteral("proxy.lan"), 3128, QStringLiteral("pu"),
                                              QStringLiteral("pp")),
                                QStringLiteral("work"), 42, 4242, IntercomSettings(true, false, true, true));
    EXPECT_EQ(login.toUrlQuery().toString(),
              QStringLiteral("action=login&host=chat.example.org&port=7443&un=ann&pw=s3cret&xhost=proxy.lan&xport=3128"
                             "&xun=pu&xpw=pp&profile=work&room=42&message=4242&icom=lws"));
    const QSharedPointer<UrlCommand> read = UrlCommand::fromUrlQuery(login.toUrlQuery());
    // Ends the test before the next line would dereference a null pointer.
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(static_cast<const LoginUrlCommand &>(*read), login);

    // Over the text of the whole URL too, as a second instance hands it over.
    const QByteArray encoded = login.toUrl(false).toEncoded();
    const QUrl parsed = QUrl::fromEncoded(encoded);
    // Scheme and host are part of the written form, but the reader gets only the query, so they
    // are checked separately here.
    EXPECT_EQ(parsed.scheme(), QStringLiteral("ombrix"));
    EXPECT_EQ(parsed.host(), QStringLiteral("command"));
    const QSharedPointer<UrlCommand> again = UrlCommand::fromUrlQuery(QUrlQuery(parsed));
    ASSERT_FALSE(again.isNull());
    EXPECT_EQ(static_cast<const LoginUrlCommand &>(*again), login);
}

// The same text serves as user name and password of both the login and the proxy, and as the
// profile name, so one pass covers five places where escaping could go wrong.
TEST(UrlCommandTest, ValuesWithQueryCharactersSurviveTheRoundTrip)
{
    // Each value breaks if it is not escaped properly. Unescaped, "a&b=c" would end the value at
    // "a" and start a new key b, "100%41" would decode to "100A", and "#" would begin the URL
    // fragment. The plus sign must not come back as a space.
    const QString passwords[] = {
        QStringLiteral("a&b=c"), QStringLiteral("100%41"), QStringLiteral("%"), QStringLiteral("plus+sign space"),
        QStringLiteral("#hash?q"), QStringLiteral("ünï€😀"), QStringLiteral(""),
    };
    for (const QString &password : passwords) {
        SCOPED_TRACE(password.toStdString());
        const LoginUrlCommand login(UserLoginSettings(HostPort(QStringLiteral("h"), 1), password, password),
                                    ProxySettings(QStringLiteral("x"), 2, password, password), password, -1, -1,
                                    IntercomSettings());
        const QByteArray encoded = login.toUrl(false).toEncoded();
        const QSharedPointer<UrlCommand> read = UrlCommand::fromUrlQuery(QUrlQuery(QUrl::fromEncoded(encoded)));
        if (password.isEmpty()) {
            // The profile name is left out when empty; the login settings still make it valid.
            ASSERT_FALSE(read.isNull());
            EXPECT_TRUE(static_cast<const LoginUrlCommand &>(*read).profileName().isEmpty());
            // The empty value is done here; the full comparison below is meant for the other
            // texts.
            continue;
        }
        ASSERT_FALSE(read.isNull()) << encoded.toStdString();
        EXPECT_EQ(static_cast<const LoginUrlCommand &>(*read), login) << encoded.toStdString();
    }
}

// Null proxy settings, an empty profile name, ids of -1 and null intercom settings produce no key
// at all. User name and password behave differently: once there are login settings they are
// written even when empty, as "un=&pw=", because the reader of a login takes a missing key for
// missing settings.
TEST(UrlCommandTest, WritingLeavesOutWhatIsNotSet)
{
    struct Case
    {
        QString written;
        QString expected;
    };
    // The ids are independent of each other: with the room at -1 and the message at 5, only
    // message=5 is written.
    const Case cases[] = {
        {ActivateUrlCommand(false).toUrlQuery().toString(), QStringLiteral("action=activate")},
        {ActivateUrlCommand(false).toUrl(false).toString(), QStringLiteral("ombrix://command?action=activate")},
        {LoginUrlCommand(UserLoginSettings(HostPort(QStringLiteral("h"), 9), QStringLiteral("u"), QString()),
                         ProxySettings(), QString(), -1, -1, IntercomSettings())
             .toUrlQuery()
             .toString(),
         QStringLiteral("action=login&host=h&port=9&un=u&pw=")},
        {LoginUrlCommand(UserLoginSettings(), ProxySettings(), QStringLiteral("p"), -1, 5,
                         IntercomSettings(false, true, false, false))
             .toUrlQuery()
             .toString(),
         QStringLiteral("action=login&profile=p&message=5&icom=t")},
        {SelfRegistrationUrlCommand(UserLoginSettings(HostPort(QStringLiteral("h"), 9), QString(), QString()),
                                    ProxySettings(), QStringLiteral("reg"))
             .toUrlQuery()
             .toString(),
         QStringLiteral("action=self-registration&host=h&port=9&un=&pw=&profile=reg")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.written, c.expected);
}

TEST(UrlCommandTest, NullCommandsOfEachKind)
{
    // Each reader checks the action itself, so a query that is valid for another kind gives a null
    // command here.
    EXPECT_TRUE(ActivateUrlCommand::fromUrlQuery(query("action=login&profile=p")).isNull());
    // Keys that the command does not use, here pw, do not make it null.
    EXPECT_FALSE(ActivateUrlCommand::fromUrlQuery(query("action=activate&pw=x")).isNull());
    const LoginUrlCommand nullLogin;
    EXPECT_TRUE(nullLogin.isNull());
    EXPECT_TRUE(nullLogin.userLoginSettings().isNull());
    EXPECT_TRUE(nullLogin.proxySettings().isNull());
    EXPECT_EQ(nullLogin.roomIdToOpen(), -1);
    EXPECT_EQ(nullLogin.textMessageIdToOpen(), -1);
    EXPECT_TRUE(nullLogin.intercomSettings().isNull());
    // Without pw and without a profile the login is incomplete. The result equals a
    // default-constructed command, so nothing of the host or user name that were present is left
    // in it.
    EXPECT_EQ(LoginUrlCommand::fromUrlQuery(query("action=login&host=h&port=1&un=u")), nullLogin);
    // Host and port would be enough for a self-registration; it is the action that makes this one
    // null.
    EXPECT_TRUE(SelfRegistrationUrlCommand::fromUrlQuery(query("action=login&host=h&port=1")).isNull());
}

TEST(UrlCommandTest, TypeNamesAndValuesOutsideTheEnumeration)
{
    QStringList names;
    for (const UrlCommandType type : UrlCommandType::all())
        names << type.name();
    // The order of all() is part of the check, with "undefined" in first place.
    EXPECT_EQ(names, (QStringList{QStringLiteral("undefined"), QStringLiteral("activate"), QStringLiteral("login"),
                                  QStringLiteral("self-registration")}));
    EXPECT_EQ(UrlCommandType::fromName(QStringLiteral("self-registration")), UrlCommandType::SelfRegistration);
    // Starts after the valid conversions above, so the list compared at the end holds just the
    // messages of the two invalid ones.
    testkit::LogCapture log;
    // A value outside the enumeration still gets a name, its number as text, and is logged as
    // critical.
    EXPECT_EQ(UrlCommandType(static_cast<UrlCommandType::Value>(9)).name(), QStringLiteral("9"));
    // Lookup goes by the written name "self-registration". The enumerator's spelling is unknown to
    // it, gives Undefined and is logged.
    EXPECT_EQ(UrlCommandType::fromName(QStringLiteral("SelfRegistration")), UrlCommandType::Undefined);
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList{QStringLiteral("Unexpected m_value: 9"),
                           QStringLiteral("Unexpected name: SelfRegistration")}));
}

TEST(UrlCommandTest, PasswordsNeverAppearInLogsOrDebugTexts)
{
    // Two distinct texts that occur nowhere else in the command, so finding one in an output can
    // only mean that the password itself got there.
    const QString secret = QStringLiteral("Zq9-secret");
    const QString proxySecret = QStringLiteral("Px7-secret");
    const LoginUrlCommand login(UserLoginSettings(HostPort(QStringLiteral("h"), 1), QStringLiteral("u"), secret),
                                ProxySettings(QStringLiteral("x"), 2, QStringLiteral("xu"), proxySecret),
                                QStringLiteral("p"), -1, -1, IntercomSettings());
    testkit::LogCapture log;
    const QByteArray encoded = login.toUrl(false).toEncoded();
    // The masking is asked for both input types, encoded bytes and QUrl, and the settings objects
    // are printed on their own as well as within the command.
    QStringList texts = {login.toString(), UrlCommand::maskedText(encoded), UrlCommand::maskedText(login.toUrl(false)),
                         login.userLoginSettings().toString(), login.proxySettings().toString()};
    // Parsing a command that carries them, also a rejected one, logs nothing of them.
    UrlCommand::fromUrlQuery(login.toUrlQuery());
    // A copy of the full query, passwords included, whose action is replaced by the unknown name
    // "Login". That takes the path that logs an error while the passwords are at hand.
    QUrlQuery rejected = login.toUrlQuery();
    rejected.removeAllQueryItems(QStringLiteral("action"));
    rejected.addQueryItem(QStringLiteral("action"), QStringLiteral("Login"));
    UrlCommand::fromUrlQuery(rejected);
    texts << log.messages();
    // Makes sure that the rejected query did log something; with no messages the search below
    // would prove nothing about logging.
    ASSERT_FALSE(log.messages().isEmpty());
    for (const QString &text : texts) {
        EXPECT_FALSE(text.contains(secret)) << text.toStdString();
        EXPECT_FALSE(text.contains(proxySecret)) << text.toStdString();
    }
    // Only the values of pw and xpw are replaced. User names and hosts stay readable, and the keys
    // stay in place.
    EXPECT_EQ(login.toString(), QStringLiteral("ombrix://command?action=login&host=h&port=1&un=u&pw=***&xhost=x"
                                               "&xport=2&xun=xu&xpw=***&profile=p"));
    // Order kept, every occurrence masked.
    EXPECT_EQ(UrlCommand::maskedText(QByteArray("ombrix://command?pw=a&action=login&pw=b&xpw=c")),
              QStringLiteral("ombrix://command?pw=***&action=login&pw=***&xpw=***"));
}

// The host comes from QSettings, which outlives the test, so the key is removed at the start and
// again at the end.
TEST(UrlCommandTest, TheWebRedirectFormNeedsItsConfiguredHost)
{
    QSettings settings;
    settings.remove(QStringLiteral("deployment/webRedirectHost"));
    testkit::LogCapture log;
    // Without a host the result is an empty URL and exactly one warning, not the custom scheme as
    // a fallback.
    EXPECT_TRUE(ActivateUrlCommand(false).toUrl(true).isEmpty());
    EXPECT_EQ(log.messages(QtWarningMsg), QStringList{QStringLiteral("No web redirect host is configured")});

    settings.setValue(QStringLiteral("deployment/webRedirectHost"), QStringLiteral("links.example.org"));
    // The same call now succeeds, so the setting must be looked up after the first attempt and not
    // remembered from it.
    const QUrl url = ActivateUrlCommand(false).toUrl(true);
    EXPECT_EQ(url.toString(), QStringLiteral("https://links.example.org/redirect-to-client?action=activate"));
    settings.remove(QStringLiteral("deployment/webRedirectHost"));
}

} // namespace
