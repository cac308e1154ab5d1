/*
 * Tests the server option records and the token set as values that go to bytes and back. Each
 * record can be null, which is distinct from its default value, and the tests fix what each reader
 * makes of empty bytes, older forms and damaged input. Null survives a round trip in some records
 * and turns into an ordinary value in others, so the expectations differ by type. Failures are
 * seen through the returned null or false and through the critical messages that LogCapture
 * collects. The table at the end puts the same damaged inputs through several readers.
 */
#include "DirectoryServerOptions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerPushNotificationOptions.h"
#include "SmtpServerOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "WebApiAccessTokens.h"
#include "WebClientOptions.h"
#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A record that passes isValidForEmailing(), used as the starting point for cases that spoil one
// field.
SmtpServerOptions validSmtp()
{
    return SmtpServerOptions(QStringLiteral("mail.example.org"), 25, QStringLiteral("mailer"), QStringLiteral("p"),
                             QStringLiteral("noreply@example.org"), QStringLiteral("Anything"), true, false);
}

// Rebuilds the valid record through its constructor with three fields replaced, so a failing case
// can be blamed on those.
SmtpServerOptions withSmtp(quint16 port, const QString &userName, const QString &password)
{
    const SmtpServerOptions v = validSmtp();
    return SmtpServerOptions(v.smtpServerHost(), port, userName, password, v.senderEmail(), v.senderDisplayName(),
                             v.useSmtpsProtocol(), v.isUnencryptedSmtpConnectionAllowed());
}

// Counts critical messages only; lines of other levels do not affect the checks.
int criticalCount(const testkit::LogCapture &log)
{
    return int(log.messages(QtCriticalMsg).size());
}

TEST(SmtpServerOptions, DefaultValueGoldenBytesAndRoundTrip)
{
    const SmtpServerOptions &defaults = SmtpServerOptions::defaultValue();
    EXPECT_FALSE(defaults.isNull());
    EXPECT_EQ(defaults.smtpServerPort(), 587);
    // The default is a real, non-null record, but it is not complete enough to send mail.
    EXPECT_FALSE(defaults.isValidForEmailing());
    EXPECT_EQ(defaults.toByteArray(),
              QByteArray::fromHex("1a00000000054b021a000000001a000000001a000000001a0000000001000100"));
    EXPECT_EQ(SmtpServerOptions::fromByteArray(validSmtp().toByteArray()), validSmtp());

    // Null is not kept in the bytes: a null record is written as ordinary fields and comes back
    // non-null with port 0, hence unequal to the original.
    const SmtpServerOptions nullReadBack = SmtpServerOptions::fromByteArray(SmtpServerOptions().toByteArray());
    EXPECT_FALSE(nullReadBack.isNull());
    EXPECT_EQ(nullReadBack.smtpServerPort(), 0);
    EXPECT_NE(nullReadBack, SmtpServerOptions());
}

TEST(SmtpServerOptions, ValidForEmailingTable)
{
    struct Case
    {
        const char *what;
        SmtpServerOptions options;
        bool valid;
    };
    // Boundary values come in pairs: port 0 fails and 65535 passes, a password of 128 characters
    // passes and one of 129 fails.
    const Case cases[] = {
        {"complete", validSmtp(), true},
        {"port 0", withSmtp(0, "mailer", "p"), false},
        {"port 65535", withSmtp(65535, "mailer", "p"), true},
        {"blank in user name", withSmtp(25, "mail er", "p"), false},
        {"password of 128", withSmtp(25, "mailer", QString(128, u'x')), true},
        {"password of 129", withSmtp(25, "mailer", QString(129, u'x')), false},
        {"empty password", withSmtp(25, "mailer", QString()), false},
        {"null options", SmtpServerOptions(), false},
        {"bad sender", SmtpServerOptions("h.org", 25, "u", "p", "not-an-address", "", false, false), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.options.isValidForEmailing(), c.valid) << c.what;
}

TEST(SmtpServerOptions, EmptyBytesLogTheReaderError)
{
    testkit::LogCapture log;
    EXPECT_TRUE(SmtpServerOptions::fromByteArray(QByteArray()).isNull());
    // The reader's error text alone, streamed as a quoted string.
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"\"Cannot read QString by index 0\""});
    // Drops the first message, since the next check compares the whole list of critical messages.
    log.clear();
    ArgList wrongPort;
    wrongPort.appendString(QStringLiteral("h"));
    // 25 would fit a quint16, but the element's type has to match too. Reading stops at this
    // index, so just one error is logged.
    wrongPort.appendInt32(25);
    EXPECT_TRUE(SmtpServerOptions::fromByteArray(wrongPort.data()).isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"\"Cannot read quint16 by index 1\""});
}

TEST(DirectoryFieldMapping, DefaultsOrderAndReading)
{
    const DirectoryFieldMapping defaults = DirectoryFieldMapping::defaultValue();
    EXPECT_EQ(defaults.value(UserPropertyKey::FirstName), "givenName");
    EXPECT_EQ(defaults.value(UserPropertyKey::LastName), "sn");
    EXPECT_EQ(defaults.value(UserPropertyKey::EmailAddresses), "mail");
    EXPECT_TRUE(defaults.value(UserPropertyKey::Title).isEmpty());
    EXPECT_TRUE(defaults.value(UserPropertyKey::SocialProfileUrls).isEmpty());
    EXPECT_TRUE(defaults.value(UserPropertyKey::PersonalGlobalPermissions).isEmpty());
    EXPECT_EQ(DirectoryFieldMapping::userPropertyKeys().size(), 14);
    // FirstName heads this list although it is key 2, while the bytes checked below are in
    // ascending key order and start at key 1.
    EXPECT_EQ(DirectoryFieldMapping::userPropertyKeys().first(), UserPropertyKey::FirstName);

    ArgList args;
    ASSERT_TRUE(ArgList::fromByteArray(defaults.toByteArray(), &args));
    // 14 properties, each written as a key followed by its field name; keys therefore sit at the
    // even indexes that the loop visits.
    ASSERT_EQ(args.size(), 28);
    QList<int> keys;
    for (qint64 i = 0; i < args.size(); i += 2) {
        short key = 0;
        ASSERT_TRUE(args.getInt16(i, &key));
        keys.append(key);
    }
    EXPECT_EQ(keys, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 17}));
    EXPECT_EQ(DirectoryFieldMapping::fromByteArray(defaults.toByteArray()), defaults);

    ArgList onePair;
    onePair.appendInt16(2);
    onePair.appendString(QStringLiteral("gn"));
    const DirectoryFieldMapping one = DirectoryFieldMapping::fromByteArray(onePair.data());
    // The map holds all 14 properties even when one pair was read. Those not in the bytes are
    // empty rather than set to their defaults, so LastName is not "sn".
    EXPECT_EQ(one.map().size(), 14);
    EXPECT_EQ(one.value(UserPropertyKey::FirstName), "gn");
    EXPECT_TRUE(one.value(UserPropertyKey::LastName).isEmpty());

    onePair.appendInt16(4); // odd number of elements
    testkit::LogCapture log;
    // Three elements leave a key without a value, and the whole mapping is refused, including the
    // good first pair.
    EXPECT_EQ(DirectoryFieldMapping::fromByteArray(onePair.data()), DirectoryFieldMapping());
    EXPECT_EQ(criticalCount(log), 1);
    EXPECT_TRUE(DirectoryFieldMapping().toString().startsWith("QString DirectoryFieldMapping[Title=, FirstName=, "));
}

TEST(DirectoryServerOptions, DefaultsNullFormAndRoundTrip)
{
    const DirectoryServerOptions &defaults = DirectoryServerOptions::defaultValue();
    EXPECT_FALSE(defaults.isNull());
    EXPECT_EQ(defaults.hostPort().port(), 636);
    EXPECT_FALSE(defaults.hostPort().isNull());
    EXPECT_TRUE(defaults.isSslEnabled());
    EXPECT_TRUE(defaults.isUserSyncEnabled());
    // One hour: 60 * 60 * 1000 milliseconds.
    EXPECT_EQ(defaults.userSyncIntervalInMillis(), 3600000);
    EXPECT_EQ(defaults.fieldMapping(), DirectoryFieldMapping::defaultValue());
    EXPECT_EQ(DirectoryServerOptions::fromByteArray(defaults.toByteArray()), defaults);

    // Here null is written as empty bytes, and empty bytes read as null without a critical
    // message, so null survives the round trip.
    EXPECT_TRUE(DirectoryServerOptions().toByteArray().isEmpty());
    testkit::LogCapture log;
    EXPECT_TRUE(DirectoryServerOptions::fromByteArray(QByteArray()).isNull());
    EXPECT_EQ(criticalCount(log), 0);

    const DirectoryServerOptions withNullHostPort(true, HostPort(), false, "dn", "pw", "base", "uid", false, 5,
                                                  DirectoryFieldMapping());
    const DirectoryServerOptions readBack = DirectoryServerOptions::fromByteArray(withNullHostPort.toByteArray());
    // Only the outer record keeps its null state in the bytes. A null HostPort inside a real
    // record comes back non-null with port 0.
    EXPECT_FALSE(readBack.hostPort().isNull());
    EXPECT_EQ(readBack.hostPort().port(), 0);
    EXPECT_EQ(readBack.adminPassword(), "pw");
}

TEST(ServerPushNotificationOptions, FormsAndDefaults)
{
    const ServerPushNotificationOptions &defaults = ServerPushNotificationOptions::defaultValue();
    EXPECT_EQ(defaults.toByteArray(), QByteArray::fromHex("010101010100010018000000001800000000"));
    EXPECT_TRUE(defaults.isPushNotificationsEnabledForAndroidOrIOS());
    EXPECT_FALSE(ServerPushNotificationOptions().isPushNotificationsEnabledForAndroidOrIOS());

    // The older form is a single Bool that sets both platforms at once; the custom options stay
    // switched off and null.
    for (const bool flag : {true, false}) {
        ArgList oldForm;
        oldForm.appendBool(flag);
        const ServerPushNotificationOptions read = ServerPushNotificationOptions::fromByteArray(oldForm.data());
        EXPECT_FALSE(read.isNull());
        EXPECT_EQ(read.isPushNotificationsEnabledForAndroid(), flag);
        EXPECT_EQ(read.isPushNotificationsEnabledForIOS(), flag);
        EXPECT_FALSE(read.isUseCustomPushOptionsForAndroid());
        EXPECT_TRUE(read.customPushOptionsForAndroid().isNull());
    }

    const ServerPushNotificationOptions nullRead =
        ServerPushNotificationOptions::fromByteArray(ServerPushNotificationOptions().toByteArray());
    // A null record comes back as a real one with both platforms off.
    EXPECT_FALSE(nullRead.isNull());
    EXPECT_FALSE(nullRead.isPushNotificationsEnabledForAndroidOrIOS());

    const CustomPushOptionsForAndroid android("proj", "app", "api-key-SECRET", "kid", "private-key-SECRET",
                                              "svc@example.org", "https://oauth2.example.org/token");
    const ServerPushNotificationOptions custom(true, false, true, false, android, CustomPushOptionsForIOS());
    EXPECT_EQ(ServerPushNotificationOptions::fromByteArray(custom.toByteArray()), custom);
    EXPECT_EQ(custom.toFirebaseOptions(), FirebaseOptions("proj", "app", "api-key-SECRET"));
    // Differs from custom in the third argument alone. With that switch off, toFirebaseOptions()
    // gives empty strings even though the Android record is filled in.
    const ServerPushNotificationOptions notCustom(true, false, false, false, android, CustomPushOptionsForIOS());
    EXPECT_EQ(notCustom.toFirebaseOptions(), FirebaseOptions(QString(), QString(), QString()));
}

TEST(ServerPushNotificationOptions, SetPrivateKeyOnNullOptions)
{
    ServerPushNotificationOptions options;
    // Setting the key on null options makes both the outer and the nested record real. The other
    // fields stay empty and push stays disabled.
    ServerPushNotificationOptions::setPrivateKeyInCustomPushOptionsForAndroid(QStringLiteral("KEY"), &options);
    EXPECT_FALSE(options.isNull());
    EXPECT_FALSE(options.isPushNotificationsEnabledForAndroidOrIOS());
    EXPECT_FALSE(options.customPushOptionsForAndroid().isNull());
    EXPECT_EQ(options.customPushOptionsForAndroid().privateKey(), "KEY");
    EXPECT_TRUE(options.customPushOptionsForAndroid().projectId().isEmpty());
}

TEST(SmallOptions, SelfRegistrationWebClientAndCertificate)
{
    EXPECT_FALSE(UserSelfRegistrationOptions::defaultValue().isNull());
    EXPECT_FALSE(UserSelfRegistrationOptions::defaultValue().isUserSelfRegistrationEnabled());
    EXPECT_EQ(UserSelfRegistrationOptions().toByteArray(), QByteArray::fromHex("01000100"));
    // The bytes of a null record read back as the default value, not as null.
    EXPECT_EQ(UserSelfRegistrationOptions::fromByteArray(UserSelfRegistrationOptions().toByteArray()),
              UserSelfRegistrationOptions::defaultValue());
    EXPECT_TRUE(WebClientOptions::defaultValue().isWebApiEnabled());
    EXPECT_TRUE(WebClientOptions::defaultValue().isWebClientEnabled());
    {
        // One capture serves the whole block, so the critical count adds up: the web client and
        // certificate readers accept empty bytes silently, and the self-registration reader then
        // adds one message.
        testkit::LogCapture log;
        const WebClientOptions fromEmpty = WebClientOptions::fromByteArray(QByteArray());
        EXPECT_TRUE(fromEmpty.isNull());
        EXPECT_NE(fromEmpty, WebClientOptions::defaultValue());
        EXPECT_TRUE(SelfSignedSslCertificateOptions::fromByteArray(QByteArray()).isNull());
        EXPECT_EQ(criticalCount(log), 0);
        EXPECT_TRUE(UserSelfRegistrationOptions::fromByteArray(QByteArray()).isNull());
        EXPECT_EQ(criticalCount(log), 1);
    }
    const SelfSignedSslCertificateOptions certificate(QByteArray(1200, 'c'), QByteArray(1700, 'k'));
    // The text gives the sizes of the certificate and key, not their contents.
    EXPECT_EQ(certificate.toString(), "QString SelfSignedSslCertificateOptions[m_caCertificateInPem.size()=1200, "
                                      "m_privateKeyInPem.size()=1700]");
    const SelfSignedSslCertificateOptions readBack = SelfSignedSslCertificateOptions::fromByteArray(certificate.toByteArray());
    EXPECT_EQ(readBack.caCertificateInPem(), certificate.caCertificateInPem());
    EXPECT_EQ(readBack.privateKeyInPem(), certificate.privateKeyInPem());
}

TEST(WebApiAccessTokens, InsertIndexAndByteForm)
{
    WebApiAccessTokens tokens;
    tokens.insert(WebApiAccessToken(7, 1, "h7"));
    tokens.insert(WebApiAccessToken(3, 1, "h3"));
    tokens.insert(WebApiAccessToken(5, 1, "h5a"));
    // A second token for user 5 replaces the first, so the size is 3 after four inserts. The old
    // hash must leave the lookup as well, and an unknown hash gives -1.
    tokens.insert(WebApiAccessToken(5, 2, "h5b"));
    EXPECT_EQ(tokens.size(), 3);
    EXPECT_EQ(tokens.userIdByTokenDataHash("h5a"), -1);
    EXPECT_EQ(tokens.userIdByTokenDataHash("h5b"), 5);
    EXPECT_TRUE(tokens.findByUserId(4).isNull());
    {
        testkit::LogCapture log;
        // A null token is logged and not stored.
        tokens.insert(WebApiAccessToken());
        EXPECT_TRUE(log.contains("token.isNull()"));
        EXPECT_EQ(tokens.size(), 3);
    }
    ArgList args;
    ASSERT_TRUE(ArgList::fromByteArray(tokens.toByteArray(), &args));
    QList<qint64> order;
    // Each element is one token in its own byte form. They were inserted as 7, 3, 5 but are
    // written by ascending user id, so equal sets give equal bytes.
    for (qint64 i = 0; i < args.size(); ++i) {
        QByteArray tokenBytes;
        ASSERT_TRUE(args.getByteArray(i, &tokenBytes));
        order.append(WebApiAccessToken::fromByteArray(tokenBytes).userId());
    }
    EXPECT_EQ(order, (QList<qint64>{3, 5, 7}));

    const WebApiAccessTokens readBack = WebApiAccessTokens::fromByteArray(tokens.toByteArray());
    EXPECT_EQ(readBack.toByteArray(), tokens.toByteArray());
    // The lookup by hash has to work after reading too, not just after insert().
    EXPECT_EQ(readBack.userIdByTokenDataHash("h7"), 7);
    EXPECT_EQ(readBack.toString(), "QString WebApiAccessTokens[m_userIdToTokenMap.size()=3]");
    EXPECT_FALSE(readBack.toString().contains("h7"));
}

TEST(WebApiAccessTokens, DecodingFailuresLeaveTheTargetAlone)
{
    WebApiAccessTokens target;
    target.insert(WebApiAccessToken(1, 0, "keep"));

    ArgList withString;
    withString.appendString(QStringLiteral("no"));
    {
        testkit::LogCapture log;
        // A String where a ByteArray is expected fails the whole read, and the earlier token
        // remains.
        EXPECT_FALSE(WebApiAccessTokens::fromByteArray(withString.data(), &target));
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Wrong args"});
        EXPECT_EQ(target.userIdByTokenDataHash("keep"), 1);
        EXPECT_FALSE(WebApiAccessTokens::fromByteArray(QByteArray::fromHex("1801"), &target));
        EXPECT_EQ(target.size(), 1);
    }
    ArgList oneBad;
    oneBad.appendByteArray(QByteArray::fromHex("0601000000"));
    oneBad.appendByteArray(WebApiAccessToken(9, 0, "h9").toByteArray());
    testkit::LogCapture log;
    // A well-formed list with one unreadable token is still a success: that element is skipped
    // with a message, and the rest replace the target's contents. User 9 is therefore the only
    // token left, and "keep" is gone.
    EXPECT_TRUE(WebApiAccessTokens::fromByteArray(oneBad.data(), &target));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Wrong args"});
    EXPECT_EQ(target.size(), 1);
    EXPECT_EQ(target.userIdByTokenDataHash("h9"), 9);
    EXPECT_EQ(target.userIdByTokenDataHash("keep"), -1);

    log.clear();
    WebApiAccessTokens empty;
    // Empty bytes are a valid empty set, so there is no failure and no message.
    EXPECT_TRUE(WebApiAccessTokens::fromByteArray(QByteArray(), &empty));
    EXPECT_TRUE(log.messages().isEmpty());
}

} // namespace

namespace {

// Every option reader refuses damaged bytes with its null value and one critical line; the
// out-parameter reader of the token set leaves its target as it was.
TEST(OptionRecords, MalformedInputsTable)
{
    ArgList wrongTypes;
    wrongTypes.appendInt32(1);
    wrongTypes.appendInt32(2);
    // Both elements are sound; the record simply ends too early.
    ArgList truncatedRecord;
    truncatedRecord.appendBool(true);
    truncatedRecord.appendString(QStringLiteral("host"));
    struct Input
    {
        const char *what;
        QByteArray bytes;
    };
    // The inputs range from bytes that are no list at all to sound lists of the wrong shape. The
    // last one is a complete Bool with a byte left over, so a reader that accepts a single Bool
    // must also notice the remainder.
    const Input inputs[] = {
        {"no ArgList", QByteArray::fromHex("1affffff7f")},
        {"negative length", QByteArray::fromHex("18ffffffff")},
        {"wrong element types", wrongTypes.data()},
        {"a Bool and a String, then the end", truncatedRecord.data()},
        {"stray byte after a Bool", QByteArray::fromHex("010102")},
    };
    for (const Input &input : inputs) {
        struct Reader
        {
            const char *name;
            // Gives readers of different record types one signature. The lambdas refer to the
            // current input, so they are called within the same pass of the loop.
            std::function<bool()> isNull;
        };
        const Reader readers[] = {
            {"smtp", [&] { return SmtpServerOptions::fromByteArray(input.bytes).isNull(); }},
            {"directory", [&] { return DirectoryServerOptions::fromByteArray(input.bytes).isNull(); }},
            {"push", [&] { return ServerPushNotificationOptions::fromByteArray(input.bytes).isNull(); }},
            {"android", [&] { return CustomPushOptionsForAndroid::fromByteArray(input.bytes).isNull(); }},
            {"self-registration", [&] { return UserSelfRegistrationOptions::fromByteArray(input.bytes).isNull(); }},
            {"certificate", [&] { return SelfSignedSslCertificateOptions::fromByteArray(input.bytes).isNull(); }},
        };
        for (const Reader &reader : readers) {
            // A new capture per reader, so that exactly one critical message can be required of
            // each.
            testkit::LogCapture log;
            EXPECT_TRUE(reader.isNull()) << input.what << " / " << reader.name;
            EXPECT_EQ(criticalCount(log), 1) << input.what << " / " << reader.name;
        }
        WebApiAccessTokens target;
        target.insert(WebApiAccessToken(4, 0, "kept"));
        const QByteArray before = target.toByteArray();
        testkit::LogCapture log;
        // The target is compared only after a refusal, because a successful read replaces its
        // contents. A critical message is required in either case.
        if (!WebApiAccessTokens::fromByteArray(input.bytes, &target)) {
            EXPECT_EQ(target.toByteArray(), before) << input.what;
        }
        EXPECT_GE(criticalCount(log), 1) << input.what;
    }
}

} // namespace
