/*
 * Checks that push options and session properties survive conversion to bytes, and what the
 * readers give when bytes are absent or damaged. Push options are a flag followed by a list of
 * statuses, read by position, and session properties are a keyed map in which a single entry can
 * be missing. A session snapshot adds the session id, the user id and a time, and its text shows
 * credentials by their length. The readers differ in which bad input they log, so most fallback
 * checks also look at the log.
 */
#include "UserPushNotificationOptions.h"
#include "UserSessionSnapshot.h"
#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(UserPushNotificationOptions, DefaultsGoldenBytesAndRoundTrips)
{
    const UserPushNotificationOptions defaults;
    EXPECT_TRUE(defaults.isPushNotificationsEnabled());
    // After the flag comes a list with its count, 5, in four bytes with the low byte first, and
    // then the statuses 2, 3, 5, 6 and 7 in one byte each.
    EXPECT_EQ(defaults.toByteArray(), QByteArray::fromHex("01010c050000000203050607"));
    EXPECT_EQ(UserPushNotificationOptions::fromByteArray(defaults.toByteArray()), defaults);
    EXPECT_EQ(defaults.toString(),
              "QString UserPushNotificationOptions[m_isPushNotificationsEnabled=true, "
              "m_presenceStatusesWithPushEnabled={2,3,5,6,7}]");

    // An empty status set is a real choice and must come back empty. Treating it as missing would
    // turn the five default statuses on again.
    const UserPushNotificationOptions none(true, FlatSet<qint8>());
    EXPECT_EQ(UserPushNotificationOptions::fromByteArray(none.toByteArray()), none);
    EXPECT_NE(UserPushNotificationOptions(false, defaults.presenceStatusesWithPushEnabled()), defaults);

    // Reading 7, 2, 7 into a set drops the repeat and sorts the rest. The extra third argument is
    // ignored and does not make the bytes unreadable.
    ArgList repeated;
    repeated.appendBool(true);
    repeated.appendInt8List(QList<signed char>{7, 2, 7});
    repeated.appendString(QStringLiteral("ignored"));
    EXPECT_EQ(UserPushNotificationOptions::fromByteArray(repeated.data()).presenceStatusesWithPushEnabled(),
              (FlatSet<qint8>{2, 7}));
}

TEST(UserPushNotificationOptions, UnreadableBytesGiveDefaults)
{
    {
        testkit::LogCapture log;
        EXPECT_EQ(UserPushNotificationOptions::fromByteArray(QByteArray()), UserPushNotificationOptions());
        EXPECT_TRUE(log.messages().isEmpty());
    }
    // One readable argument is not enough: without the list the result is the full defaults, so
    // the stored false is dropped and push is enabled. Unlike empty input, this logs one critical
    // message.
    ArgList onlyBool;
    onlyBool.appendBool(false);
    testkit::LogCapture log;
    EXPECT_EQ(UserPushNotificationOptions::fromByteArray(onlyBool.data()), UserPushNotificationOptions());
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
}

TEST(UserSessionSnapshotProperties, RoundTripAndMissingKeys)
{
    const UserSessionSnapshotProperties defaults;
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(defaults.toByteArray(), &map));
    EXPECT_EQ(map.size(), 6);
    // The fallback -1 differs from the expected 0, so a missing key 1 would make this fail.
    EXPECT_EQ(map.getInt8(1, -1), 0);
    {
        testkit::LogCapture log;
        EXPECT_EQ(UserSessionSnapshotProperties::fromByteArray(defaults.toByteArray()), defaults);
        EXPECT_TRUE(log.messages().isEmpty());
    }

    const UserSessionSnapshotProperties full(ClientType::iOS, QStringLiteral("device-token-AAAA"),
                                             QStringLiteral("voip-token-BBBB"), QByteArray("key-bytes-CCCC"), true,
                                             UserPushNotificationOptions(false, FlatSet<qint8>{2}));
    EXPECT_EQ(UserSessionSnapshotProperties::fromByteArray(full.toByteArray()), full);

    // Without key 1 the reader ends up with -1, which is no client type, so it logs once and uses
    // Unknown. The other entries are still read, as the flag under key 5 shows.
    ArgMap withoutClientType;
    withoutClientType.insertBool(5, true);
    testkit::LogCapture log;
    const UserSessionSnapshotProperties read =
        UserSessionSnapshotProperties::fromByteArray(withoutClientType.toByteArray());
    EXPECT_EQ(read.clientType(), ClientType::Unknown);
    EXPECT_TRUE(read.isUseProductionAPNs());
    EXPECT_EQ(read.userPushNotificationOptions(), UserPushNotificationOptions());
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_TRUE(log.contains("Unexpected intValue: -1"));

    // Both inputs give defaults, but empty bytes log one critical message and the single byte 04
    // logs none. Clearing in between keeps each count to one call.
    log.clear();
    EXPECT_EQ(UserSessionSnapshotProperties::fromByteArray(QByteArray()), defaults);
    EXPECT_EQ(log.messages(QtCriticalMsg).size(), 1);
    log.clear();
    EXPECT_EQ(UserSessionSnapshotProperties::fromByteArray(QByteArray::fromHex("04")), defaults);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(UserSessionSnapshot, TextsShowCredentialsByLengthOnly)
{
    // The four credentials have the different lengths 17, 16, 14 and 15, so a size printed for the
    // wrong field would be noticed below.
    const QString deviceToken = QStringLiteral("device-token-AAAA");
    const QString voIpToken = QStringLiteral("voip-token-BBBBB");
    const QByteArray key("key-bytes-CCCC");
    const QByteArray sessionId("session-id-DDDD");
    const UserSessionSnapshotProperties properties(ClientType::Android, deviceToken, voIpToken, key, false,
                                                   UserPushNotificationOptions());
    const UserSessionSnapshot snapshot(sessionId, 42, properties, 1700000000000);
    const QString text = snapshot.toString();
    // The key and the session id are byte arrays, which could also end up in the text as hex, so
    // both spellings are searched for.
    for (const QString &secret : {deviceToken, voIpToken, QString::fromLatin1(key), QString::fromLatin1(sessionId),
                                  QString::fromLatin1(key.toHex()), QString::fromLatin1(sessionId.toHex())})
        EXPECT_FALSE(text.contains(secret)) << qPrintable(secret);
    EXPECT_TRUE(text.contains("m_userSessionId.size()=15"));
    EXPECT_TRUE(text.contains("m_clientDeviceToken.size()=17"));
    EXPECT_TRUE(text.contains("m_voIpDeviceToken.size()=16"));
    EXPECT_TRUE(text.contains("m_pushNotificationEncryptionKey.size()=14"));
    EXPECT_TRUE(text.startsWith("QString UserSessionSnapshot[m_userSessionId.size()=15, m_userId=42, "
                                "m_properties=QString UserSessionSnapshotProperties[m_clientType=4, "));
    EXPECT_EQ(UserSessionSnapshot().toString(), "QString UserSessionSnapshot[Null]");
}

} // namespace
