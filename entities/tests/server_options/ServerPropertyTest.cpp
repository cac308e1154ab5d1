#include "ServerProperty.h"
#include "serialization/ArgList.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

bool allStates(const GlobalPermissions &permissions, PermissionState state)
{
    for (int key = 1; key <= GlobalPermissionKey::Count; ++key) {
        if (permissions.state(GlobalPermissionKey(GlobalPermissionKey::Value(key))) != state)
            return false;
    }
    return true;
}

bool allStates(const RoomPermissions &permissions, PermissionState state)
{
    return permissions == (state == PermissionState::Granted ? RoomPermissions::allGranted()
                                                             : RoomPermissions::allDenied());
}

TEST(ServerPropertyType, FromIntAndNames)
{
    testkit::LogCapture log;
    EXPECT_EQ(ServerPropertyType::fromInt(13), ServerPropertyType::WebClientOptions);
    EXPECT_EQ(ServerPropertyType::fromInt(5), ServerPropertyType::Undefined);
    EXPECT_TRUE(log.contains("Unexpected value: 5"));
    EXPECT_EQ(ServerPropertyType(ServerPropertyType::SmtpServerOptions).name(), "SmtpServerOptions");
    EXPECT_EQ(ServerPropertyType(ServerPropertyType::Value(6)).name(), "6");
    EXPECT_TRUE(log.contains("Unexpected m_value: 6"));
}

TEST(ServerProperty, NullPropertyReaders)
{
    testkit::LogCapture log;
    const ServerProperty null;
    EXPECT_TRUE(null.toSmtpServerOptions().isNull());
    EXPECT_TRUE(null.toDirectoryServerOptions().isNull());
    EXPECT_TRUE(null.toServerPushNotificationOptions().isNull());
    EXPECT_TRUE(null.toUserSelfRegistrationOptions().isNull());
    EXPECT_TRUE(null.toSelfSignedSslCertificateOptions().isNull());
    EXPECT_TRUE(null.toWebClientOptions().isNull());
    EXPECT_EQ(null.toWebApiAccessTokens().size(), 0);
    EXPECT_TRUE(null.toServerId().isEmpty());
    EXPECT_TRUE(allStates(null.toBasicGlobalPermissions(), PermissionState::Granted));
    EXPECT_TRUE(allStates(null.toBasicPublicRoomPermissions(), PermissionState::Granted));
    EXPECT_TRUE(allStates(null.toBasicPrivateRoomPermissions(), PermissionState::Granted));
    EXPECT_EQ(null.toString(), "QString ServerProperty[Null]");

    const ServerProperty smtp = ServerProperty::fromSmtpServerOptions(SmtpServerOptions::defaultValue());
    const WebClientOptions web = smtp.toWebClientOptions();
    EXPECT_TRUE(web.isNull());
    EXPECT_FALSE(web.isWebApiEnabled());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(ServerProperty, PermissionsNeverInherited)
{
    GlobalPermissions stored;
    stored.setState(GlobalPermissionKey::CanChangePassword, PermissionState::Denied);
    const GlobalPermissions read = ServerProperty::fromBasicGlobalPermissions(stored).toBasicGlobalPermissions();
    EXPECT_EQ(read.state(GlobalPermissionKey::CanChangePassword), PermissionState::Denied);
    EXPECT_EQ(read.state(GlobalPermissionKey::CanCreatePublicRoom), PermissionState::Granted);

    const ServerProperty directory = ServerProperty::fromDirectoryServerOptions(DirectoryServerOptions::defaultValue());
    EXPECT_TRUE(allStates(directory.toBasicGlobalPermissions(), PermissionState::Granted));

    const ServerProperty privateRooms = ServerProperty::fromBasicPrivateRoomPermissions(RoomPermissions::allDenied());
    EXPECT_TRUE(allStates(privateRooms.toBasicPrivateRoomPermissions(), PermissionState::Denied));
    EXPECT_TRUE(allStates(privateRooms.toBasicPublicRoomPermissions(), PermissionState::Granted));
}

TEST(ServerProperty, EqualityAndServerId)
{
    const ServerProperty a = ServerProperty::fromWebClientOptions(WebClientOptions(true, false));
    const ServerProperty b(ServerPropertyType::WebClientOptions, WebClientOptions(true, false).toByteArray());
    EXPECT_EQ(a, b);
    EXPECT_NE(ServerProperty(), ServerProperty(ServerPropertyType::Undefined, QByteArray()));

    const ServerProperty emptyId = ServerProperty::fromServerId(QByteArray());
    EXPECT_FALSE(emptyId.isNull());
    EXPECT_EQ(emptyId.type(), ServerPropertyType::ServerId);
    EXPECT_EQ(emptyId.toString(), "QString ServerProperty[m_type=ServerId, toServerId()=]");
    EXPECT_EQ(ServerProperty::fromServerId(QByteArray::fromHex("01ab")).toString(),
              "QString ServerProperty[m_type=ServerId, toServerId()=01ab]");
    EXPECT_EQ(ServerProperty(ServerPropertyType::Undefined, "abc").toString(),
              "QString ServerProperty[m_type=Undefined, m_type.name()=Undefined, m_data.size()=3]");
}

TEST(ServerProperty, FromTypeAndDataRebuildsCurrentForms)
{
    testkit::LogCapture log;
    EXPECT_TRUE(ServerProperty::fromTypeAndData(ServerPropertyType::Undefined, "anything").isNull());
    const ServerProperty id = ServerProperty::fromTypeAndData(ServerPropertyType::ServerId, "\x01\x02\x00\xff");
    EXPECT_EQ(id.toServerId(), QByteArray("\x01\x02\x00\xff"));

    ArgList oldPushForm;
    oldPushForm.appendBool(true);
    const ServerProperty push =
        ServerProperty::fromTypeAndData(ServerPropertyType::ServerPushNotificationOptions, oldPushForm.data());
    EXPECT_EQ(push.data(), QByteArray::fromHex("010101010100010018000000001800000000"));

    const SmtpServerOptions smtp("h.org", 25, "u", "p", "a@b.org", "", false, false);
    EXPECT_EQ(ServerProperty::fromTypeAndData(ServerPropertyType::SmtpServerOptions, smtp.toByteArray()),
              ServerProperty::fromSmtpServerOptions(smtp));
    EXPECT_EQ(ServerProperty::fromTypeAndData(ServerPropertyType::DirectoryServerOptions, QByteArray()),
              ServerProperty::fromDirectoryServerOptions(DirectoryServerOptions()));
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());

    EXPECT_TRUE(ServerProperty::fromTypeAndData(ServerPropertyType::Value(6), "x").isNull());
    EXPECT_TRUE(log.contains("Unhandled: \"6\"")) << log.messages().join('|').toStdString();
}

// Stored bytes that do not decode must not turn into a record that reads as a real setting
// (an SMTP record with port 0, push notifications switched off): they give the null
// property, for which the engine uses the default setting.
TEST(ServerProperty, UndecodableStoredBytesGiveTheNullProperty)
{
    const QByteArray garbage = QByteArray::fromHex("ff0102");
    ArgList wrongTypes;
    wrongTypes.appendInt32(1);
    wrongTypes.appendInt32(2);
    const ServerPropertyType::Value types[] = {
        ServerPropertyType::BasicGlobalPermissions,        ServerPropertyType::WebApiAccessTokens,
        ServerPropertyType::BasicPublicRoomPermissions,    ServerPropertyType::BasicPrivateRoomPermissions,
        ServerPropertyType::ServerPushNotificationOptions, ServerPropertyType::DirectoryServerOptions,
        ServerPropertyType::SmtpServerOptions,             ServerPropertyType::UserSelfRegistrationOptions,
        ServerPropertyType::SelfSignedSslCertificateOptions, ServerPropertyType::WebClientOptions,
    };
    for (const ServerPropertyType::Value type : types) {
        testkit::LogCapture log;
        EXPECT_TRUE(ServerProperty::fromTypeAndData(type, garbage).isNull()) << int(type);
        EXPECT_GE(log.messages(QtCriticalMsg).size(), 1) << int(type);
    }
    const ServerPropertyType::Value recordTypes[] = {
        ServerPropertyType::ServerPushNotificationOptions, ServerPropertyType::DirectoryServerOptions,
        ServerPropertyType::SmtpServerOptions, ServerPropertyType::UserSelfRegistrationOptions,
        ServerPropertyType::SelfSignedSslCertificateOptions, ServerPropertyType::WebClientOptions};
    for (const ServerPropertyType::Value type : recordTypes) {
        testkit::LogCapture log;
        EXPECT_TRUE(ServerProperty::fromTypeAndData(type, wrongTypes.data()).isNull()) << int(type);
    }
    testkit::LogCapture log;
    EXPECT_TRUE(ServerProperty::fromTypeAndData(ServerPropertyType::SmtpServerOptions, QByteArray()).isNull());
    EXPECT_TRUE(
        ServerProperty::fromTypeAndData(ServerPropertyType::ServerPushNotificationOptions, QByteArray()).isNull());
}

// No password, key or token reaches a debug text, directly or through ServerProperty.
TEST(ServerProperty, NoSecretInAnyDebugText)
{
    const QString smtpPassword = QStringLiteral("smtp-PASSWORD-1");
    const QString adminPassword = QStringLiteral("ldap-PASSWORD-2");
    const QString apiKey = QStringLiteral("firebase-API-KEY-3");
    const QString privateKey = QStringLiteral("-----BEGIN PRIVATE KEY-----4");
    const QByteArray certificateKey("-----BEGIN EC PRIVATE KEY-----5");
    const QByteArray tokenHash("token-HASH-6");

    const SmtpServerOptions smtp("h.org", 25, "u", smtpPassword, "a@b.org", "", false, false);
    const DirectoryServerOptions directory(true, HostPort("ldap", 636), true, "cn=admin", adminPassword, "dc=x",
                                           "uid", true, 1, DirectoryFieldMapping::defaultValue());
    const CustomPushOptionsForAndroid android("p", "a", apiKey, "kid", privateKey, "e@x.org", "uri");
    const ServerPushNotificationOptions push(true, true, true, false, android, CustomPushOptionsForIOS());
    const SelfSignedSslCertificateOptions certificate("CERT", certificateKey);
    WebApiAccessTokens tokens;
    tokens.insert(WebApiAccessToken(1, 0, tokenHash));

    const QStringList texts = {
        smtp.toString(),
        directory.toString(),
        android.toString(),
        push.toString(),
        push.toFirebaseOptions().toString(),
        certificate.toString(),
        tokens.toString(),
        ServerProperty::fromSmtpServerOptions(smtp).toString(),
        ServerProperty::fromDirectoryServerOptions(directory).toString(),
        ServerProperty::fromServerPushNotificationOptions(push).toString(),
        ServerProperty::fromSelfSignedSslCertificateOptions(certificate).toString(),
        ServerProperty::fromWebApiAccessTokens(tokens).toString(),
    };
    const QStringList secrets = {smtpPassword,
                                 adminPassword,
                                 apiKey,
                                 privateKey,
                                 QString::fromLatin1(certificateKey),
                                 QString::fromLatin1(certificateKey.toHex()),
                                 QString::fromLatin1(tokenHash),
                                 QString::fromLatin1(tokenHash.toHex())};
    for (const QString &text : texts) {
        for (const QString &secret : secrets)
            EXPECT_FALSE(text.contains(secret)) << qPrintable(text);
    }
    EXPECT_TRUE(smtp.toString().contains("m_password.size()=15"));
    EXPECT_TRUE(directory.toString().contains("m_adminPassword.size()=15"));
    EXPECT_TRUE(android.toString().contains("m_apiKey.size()=18"));
    EXPECT_TRUE(android.toString().contains("m_privateKey.size()=28"));
    EXPECT_TRUE(push.toFirebaseOptions().toString().contains("m_apiKey.size()=18"));
    EXPECT_EQ(CustomPushOptionsForIOS().toString(), "QString CustomPushOptionsForIOS[]");
}

} // namespace
