/*
 * Checks the session values, the client type and two settings-like values that travel as bytes.
 * The byte form tests write a value, compare or reread the bytes, then feed damaged input and
 * expect a default value plus a log message. LogCapture objects are created right before the call
 * under test and live only for their scope, so the messages they are asked about belong to that
 * call. The two helpers below build sessions and encoded boolean lists for the tests.
 */
#include "ClientType.h"
#include "TelemetrySnapshot.h"
#include "UserSessionDiagnosticSettings.h"
#include "UserSessionInfo.h"
#include "UserSessionInfoList.h"

#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// Address and client type are fixed, so two results differ only by hash and creation time.
UserSessionInfo session(const QByteArray &hash, long long created = 1)
{
    return UserSessionInfo(hash, created, 0xC0A80001, 3);
}

// Encodes any number of booleans, which lets the tests below produce settings with too few or too
// many fields.
QByteArray bools(const QList<bool> &values)
{
    ArgList args;
    for (bool value : values)
        args.appendBool(value);
    return args.data();
}

} // namespace

TEST(UserSessionInfoTest, DebugText)
{
    EXPECT_EQ(UserSessionInfo().toString(), "QString UserSessionInfo[Null]");
    // The address is read from the highest byte down: C0, A8, 00, 01 gives 192.168.0.1. The hash
    // is shown as hex.
    EXPECT_EQ(UserSessionInfo(QByteArray::fromHex("a1b2"), 1700000000000, 0xC0A80001, 4).toString(),
              "QString UserSessionInfo[m_userSessionIdHash=a1b2, m_userSessionCreatedUtcInMillis=1700000000000, "
              "m_clientIpV4Address=192.168.0.1, m_clientType=4]");
    // Equality looks beyond the hash: the same hash with another creation time is a different
    // value.
    EXPECT_NE(session("a"), session("a", 2));
}

TEST(UserSessionInfoListTest, SetReplacesInPlaceOrAppends)
{
    UserSessionInfoList list(QList<UserSessionInfo>{session("a"), session("b"), session("c")});
    // The hash alone selects the entry to replace. Position 1 is kept, so the order of the list
    // does not change.
    list.setUserSessionInfo(UserSessionInfo("b", 9, 0, 0));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.list().at(1), UserSessionInfo("b", 9, 0, 0));
    list.setUserSessionInfo(session("d"));
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.list().last(), session("d"));

    UserSessionInfoList withNull(QList<UserSessionInfo>{session(QByteArray())});
    // A null session takes the place of the entry with a null hash instead of being appended, so
    // the size stays 1.
    withNull.setUserSessionInfo(UserSessionInfo());
    ASSERT_EQ(withNull.size(), 1);
    EXPECT_TRUE(withNull.list().first().isNull());
}

TEST(UserSessionInfoListTest, RemoveAllByHash)
{
    UserSessionInfoList list(QList<UserSessionInfo>{session("a"), session(""), session("a", 2), session("b")});
    // Both entries with this hash go, although their creation times differ, and the rest keep
    // their order.
    list.removeAllByUserSessionIdHash("a");
    EXPECT_EQ(list.list(), (QList<UserSessionInfo>{session(""), session("b")}));
    // An unknown hash leaves the list as it is.
    list.removeAllByUserSessionIdHash("zz");
    EXPECT_EQ(list.size(), 2);
    list.removeAllByUserSessionIdHash(QByteArray());
    EXPECT_EQ(list.list(), QList<UserSessionInfo>{session("b")});
    EXPECT_EQ(UserSessionInfoList().toString(), "QString UserSessionInfoList[]");
    EXPECT_EQ(UserSessionInfoList(QList<UserSessionInfo>{UserSessionInfo()}).toString(),
              "QString UserSessionInfoList[QString UserSessionInfo[Null]]");
}

TEST(ClientTypeTest, NumbersNamesAndMobile)
{
    // The array index is the numeric client type, so the order of the names matters.
    const char *names[] = {"Unknown", "Windows", "MacOS", "LinuxDesktop", "Android", "iOS", "Web"};
    for (int number = 0; number <= 6; ++number) {
        const ClientType type = ClientType::fromInt(number);
        EXPECT_EQ(type.name(), names[number]);
        EXPECT_EQ(type.isMobile(), number == 4 || number == 5);
    }
    // Holds only for a build that reports the Linux desktop client.
    EXPECT_EQ(ClientType::currentType(), ClientType(ClientType::LinuxDesktop));
    // These are the nearest numbers outside the valid range 0 to 6.
    for (int number : {7, -1}) {
        testkit::LogCapture log;
        EXPECT_EQ(ClientType::fromInt(number), ClientType(ClientType::Unknown));
        EXPECT_TRUE(log.contains(QStringLiteral("Unexpected intValue: %1").arg(number)));
    }
    testkit::LogCapture log;
    // The cast gets around the fallback in fromInt, so name() itself meets the unknown value and
    // answers with its number as text.
    EXPECT_EQ(ClientType(static_cast<ClientType::Value>(7)).name(), "7");
    EXPECT_TRUE(log.contains("Unexpected m_value: 7"));
}

TEST(UserSessionDiagnosticSettingsTest, ByteForm)
{
    const UserSessionDiagnosticSettings settings(true, false, true);
    // Each flag takes two bytes, 01 and then its value: true, false, true becomes 0101, 0100,
    // 0101.
    EXPECT_EQ(settings.toByteArray().toHex(), QByteArray("010101000101"));
    EXPECT_EQ(UserSessionDiagnosticSettings::fromByteArray(settings.toByteArray()), settings);
    // The three low bits of the counter run through the eight combinations of flags.
    for (int bits = 0; bits < 8; ++bits) {
        const UserSessionDiagnosticSettings value(bits & 1, bits & 2, bits & 4);
        EXPECT_EQ(UserSessionDiagnosticSettings::fromByteArray(value.toByteArray()), value);
    }
    // A missing third flag is read as false, while fewer than two flags are refused in the next
    // test.
    EXPECT_EQ(UserSessionDiagnosticSettings::fromByteArray(bools({true, true})),
              UserSessionDiagnosticSettings(true, true, false));
    // A surplus fourth flag is ignored.
    EXPECT_EQ(UserSessionDiagnosticSettings::fromByteArray(bools({false, true, true, false})),
              UserSessionDiagnosticSettings(false, true, true));
    // Null settings are a state of their own and not the same as three disabled flags.
    EXPECT_NE(UserSessionDiagnosticSettings(), UserSessionDiagnosticSettings(false, false, false));
}

TEST(UserSessionDiagnosticSettingsTest, MalformedFormsGiveTheNullSettings)
{
    ArgList notBoolFirst;
    notBoolFirst.appendInt32(1);
    notBoolFirst.appendBool(true);
    ArgList notBoolThird;
    notBoolThird.appendBool(true);
    notBoolThird.appendBool(true);
    notBoolThird.appendInt8(1);
    // Each input is paired with its expected message. The last one has five bytes, so its third
    // flag lacks the value byte and the list fails to decode before any flag is read.
    const QList<std::pair<QByteArray, QString>> cases = {
        {bools({true}), "Cannot read bool by index 1"},
        {notBoolFirst.data(), "Cannot read bool by index 0"},
        {notBoolThird.data(), "Cannot read bool by index 2"},
        {QByteArray::fromHex("0101010001"), "Cannot create ArgList from QByteArray"},
    };
    for (const auto &[bytes, message] : cases) {
        testkit::LogCapture log;
        EXPECT_TRUE(UserSessionDiagnosticSettings::fromByteArray(bytes).isNull());
        // The quotes belong to the searched text, so a longer message that merely contains the
        // phrase does not match.
        EXPECT_TRUE(log.contains(u'"' + message + u'"')) << log.messages().join('|').toStdString();
    }
    EXPECT_EQ(UserSessionDiagnosticSettings(true, false, true).toString(),
              "QString UserSessionDiagnosticSettings[m_isVoiceEchoEnabled=true, m_isScreenSharingEchoEnabled=false, "
              "m_isVideoEchoEnabled=true]");
}

TEST(TelemetrySnapshotTest, ByteForm)
{
    // Fixes the exact bytes. The round trip on the next line alone would still pass if writer and
    // reader changed together.
    EXPECT_EQ(TelemetrySnapshot(5).toByteArray().toHex(), QByteArray("04000018050000000605000000"));
    EXPECT_EQ(TelemetrySnapshot::fromByteArray(TelemetrySnapshot(5).toByteArray()).tcpConnectionCount(), 5);
    EXPECT_EQ(TelemetrySnapshot::fromByteArray(QByteArray()).tcpConnectionCount(), 0);
    testkit::LogCapture log;
    // These are the bytes from above without the last one: 12 instead of 13.
    EXPECT_EQ(TelemetrySnapshot::fromByteArray(QByteArray::fromHex("040000180500000006050000")).tcpConnectionCount(), 0);
    EXPECT_TRUE(log.contains("Wrong serializedTelemetrySnapshot format"));
    EXPECT_EQ(TelemetrySnapshot(12).toString(), "QString TelemetrySnapshot[m_tcpConnectionCount=12]");
}
