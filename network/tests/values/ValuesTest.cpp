#include "NetworkState.h"
#include "RequestSendStatus.h"
#include "ServerInfo.h"
#include "TcpConnectionError.h"
#include "UserLoginSettings.h"
#include "core/NetworkMessageType.h"
#include "internationalization/Tr.h"

#include "../fixtures/QStringPrinter.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

using client_server_protocol::NetworkMessageType;

namespace {

struct DisplayLanguage
{
    explicit DisplayLanguage(Tr::LanguageId id) : m_previous(Tr::displayLanguage()) { Tr::setDisplayLanguage(id); }
    ~DisplayLanguage() { Tr::setDisplayLanguage(m_previous); }
    Tr::LanguageId m_previous;
};

} // namespace

TEST(NetworkStateTest, NamesAndDisplayNames)
{
    struct Case
    {
        NetworkState::Value value;
        const char *name;
        QString english;
        bool isOfflineOrServerUnreachable;
    };
    const QString ellipsis(QChar(0x2026));
    const Case cases[] = {
        {NetworkState::Offline, "Offline", "Offline", true},
        {NetworkState::ServerUnreachable, "ServerUnreachable", "Server Is Unreachable", true},
        {NetworkState::Connecting, "Connecting", "Connecting" + ellipsis, false},
        {NetworkState::Authenticating, "Authenticating", "Authenticating" + ellipsis, false},
        {NetworkState::LoggedIn, "LoggedIn", "Is Logged In", false},
        {NetworkState::LoggingOut, "LoggingOut", "Logging Out" + ellipsis, false},
    };
    DisplayLanguage english(Tr::English);
    for (const Case &c : cases) {
        const NetworkState state(c.value);
        EXPECT_EQ(state.name(), QString::fromLatin1(c.name));
        EXPECT_EQ(state.displayName(), c.english);
        EXPECT_EQ(state.isOfflineOrServerUnreachable(), c.isOfflineOrServerUnreachable) << c.name;
    }
}

TEST(NetworkStateTest, WaitingStatesEndWithEllipsisInEveryLanguage)
{
    for (Tr::LanguageId language : Tr::allLanguageIds()) {
        DisplayLanguage display(language);
        for (NetworkState::Value value : {NetworkState::Connecting, NetworkState::Authenticating,
                                          NetworkState::LoggingOut}) {
            const QString text = NetworkState(value).displayName();
            EXPECT_TRUE(text.endsWith(QChar(0x2026))) << text.toStdString();
            EXPECT_GT(text.size(), 1);
        }
        for (NetworkState::Value value : {NetworkState::Offline, NetworkState::LoggedIn})
            EXPECT_FALSE(NetworkState(value).displayName().endsWith(QChar(0x2026)));
    }
    DisplayLanguage german(Tr::German);
    EXPECT_EQ(NetworkState(NetworkState::LoggedIn).displayName(), QStringLiteral("Ist angemeldet"));
}

TEST(NetworkStateTest, ValueOutsideTheTableIsLoggedAndNamedByNumber)
{
    testkit::LogCapture log;
    const NetworkState state(static_cast<NetworkState::Value>(9));
    EXPECT_EQ(state.name(), QStringLiteral("9"));
    EXPECT_EQ(state.displayName(), QStringLiteral("9"));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unhandled case: 9")));
}

TEST(RequestSendStatusTest, Names)
{
    const char *names[] = {"Initial", "WaitingForLoggedIn", "WaitingForResponse", "ResponseReceived",
                           "ResponseTimeout", "CancelledDueToOffline", "CancelledDueToDuplication",
                           "CancelledDueToUnsupportedByServer"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(RequestSendStatus(RequestSendStatus::Value(i)).name(), QString::fromLatin1(names[i]));
    testkit::LogCapture log;
    EXPECT_EQ(RequestSendStatus(RequestSendStatus::Value(8)).name(), QStringLiteral("8"));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected m_value: 8")));
}

TEST(ServerInfoTest, ProtocolVersionBoundsAreInclusive)
{
    const ServerInfo info(21, 21, "id", FlatSet<short>());
    EXPECT_FALSE(info.isNull());
    EXPECT_TRUE(info.isProtocolSupported(21));
    EXPECT_FALSE(info.isProtocolSupported(20));
    EXPECT_FALSE(info.isProtocolSupported(22));
}

TEST(ServerInfoTest, NullInfoSupportsExactlyTheBaselineSet)
{
    const ServerInfo info;
    EXPECT_TRUE(info.isNull());
    const FlatSet<short> &baseline = NetworkMessageType::allAsOf_2024_08_17();
    for (short id : NetworkMessageType::all()) {
        EXPECT_EQ(info.isNetworkMessageTypeSupportedByServer(NetworkMessageType::fromInt(id)), baseline.contains(id))
            << id;
    }
}

TEST(ServerInfoTest, AnnouncedOrBaselineTypesAreSupported)
{
    // 378 is not in the baseline set, 3 is.
    const ServerInfo info(21, 21, "id", FlatSet<short>(QList<short>{378}));
    EXPECT_TRUE(info.isNetworkMessageTypeSupportedByServer(NetworkMessageType::fromInt(378)));
    EXPECT_TRUE(info.isNetworkMessageTypeSupportedByServer(NetworkMessageType::fromInt(3)));
    EXPECT_FALSE(info.isNetworkMessageTypeSupportedByServer(NetworkMessageType::fromInt(379)));
}

TEST(ServerInfoTest, ToString)
{
    EXPECT_EQ(ServerInfo().toString(), QStringLiteral("ServerInfo[Null]"));
    EXPECT_EQ(ServerInfo(20, 21, QByteArray("\x01\xab", 2), FlatSet<short>(QList<short>{7, 3})).toString(),
              QStringLiteral("ServerInfo[m_minProtocolVersion=20, m_maxProtocolVersion=21, m_serverId=01ab, "
                             "m_networkMessageTypesSupportedByServer={3,7}]"));
}

TEST(TcpConnectionErrorTest, EqualityCoversEveryField)
{
    const HostPort hostPort(QStringLiteral("example.org"), 443);
    const TcpConnectionError base(QStringLiteral("ConnectionRefused"), QStringLiteral("refused"),
                                  QStringLiteral("description"), hostPort);
    EXPECT_EQ(base, base);
    EXPECT_EQ(TcpConnectionError(), TcpConnectionError());
    EXPECT_NE(base, TcpConnectionError());
    EXPECT_NE(base, TcpConnectionError(QStringLiteral("ConnectionRefused"), QStringLiteral("refused"),
                                       QStringLiteral("other description"), hostPort));
    EXPECT_NE(base, TcpConnectionError(QStringLiteral("ConnectionRefused"), QStringLiteral("refused"),
                                       QStringLiteral("description"), HostPort(QStringLiteral("example.org"), 444)));
    EXPECT_EQ(TcpConnectionError().toString(), QStringLiteral("TcpConnectionError[Null]"));
    EXPECT_EQ(base.toString(),
              QStringLiteral("TcpConnectionError[m_errorName=ConnectionRefused, m_errorString=refused, "
                             "m_errorDescription=description, m_hostPort=")
                  + hostPort.toString() + QLatin1Char(']'));

    // A refused certificate carries why; two refusals for different reasons differ.
    const TcpConnectionError untrusted(QStringLiteral("SslHandshakeFailed"), QStringLiteral("failed"),
                                       QStringLiteral("description"), hostPort,
                                       {QSslError::UnableToGetLocalIssuerCertificate});
    const TcpConnectionError mismatched(QStringLiteral("SslHandshakeFailed"), QStringLiteral("failed"),
                                        QStringLiteral("description"), hostPort, {QSslError::HostNameMismatch});
    EXPECT_NE(untrusted, mismatched);
    EXPECT_EQ(untrusted.sslErrors(), QList<QSslError::SslError>{QSslError::UnableToGetLocalIssuerCertificate});
    EXPECT_TRUE(base.sslErrors().isEmpty());
    EXPECT_TRUE(mismatched.toString().endsWith(QStringLiteral("m_sslErrors={HostNameMismatch}]")))
        << mismatched.toString().toStdString();
}

TEST(UserLoginSettingsTest, ToStringNeverShowsThePassword)
{
    const UserLoginSettings settings(HostPort(QStringLiteral("chat.example.org"), 7777), QStringLiteral("alice"),
                                     QStringLiteral("hunter2-password"));
    const QString text = settings.toString();
    EXPECT_TRUE(text.contains(QStringLiteral("chat.example.org")));
    EXPECT_TRUE(text.contains(QStringLiteral("7777")));
    EXPECT_TRUE(text.contains(QStringLiteral("m_userName=alice")));
    EXPECT_FALSE(text.contains(QStringLiteral("hunter2")));
    EXPECT_FALSE(text.contains(QStringLiteral("16"))) << "not even the length";
    EXPECT_TRUE(UserLoginSettings().isNull());
    EXPECT_EQ(UserLoginSettings().toString(), QStringLiteral("UserLoginSettings[Null]"));
}
