#include "core/Request.h"
#include "core/Response.h"
#include "diagnostics/ClearStorageCacheRequest.h"
#include "diagnostics/ClearStorageCacheResponse.h"
#include "diagnostics/SimulateServerCrashRequest.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsRequest.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsRequest.h"
#include "server_property/directory_server_options/DirectoryServerOptionsChangedEvent.h"
#include "server_property/directory_server_options/DirectoryServerOptionsRequest.h"
#include "server_property/directory_server_options/DirectoryServerOptionsResponse.h"
#include "server_property/directory_server_options/SetDirectoryServerOptionsRequest.h"
#include "server_property/server_id/ResetServerIdRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsChangedEvent.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/ServerPushNotificationOptionsResponse.h"
#include "server_property/server_push_notification_options/SetServerPushNotificationOptionsRequest.h"
#include "server_property/server_push_notification_options/TestPushNotificationRequest.h"
#include "server_property/server_push_notification_options/TestPushNotificationResponse.h"
#include "server_property/smtp_server_options/SendTestEmailRequest.h"
#include "server_property/smtp_server_options/SendTestEmailResponse.h"
#include "server_property/smtp_server_options/SetSmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsChangedEvent.h"
#include "server_property/smtp_server_options/SmtpServerOptionsRequest.h"
#include "server_property/smtp_server_options/SmtpServerOptionsResponse.h"
#include "server_property/user_self_registration_options/SetUserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsChangedEvent.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsResponse.h"
#include "server_property/web_client_options/SetWebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsChangedEvent.h"
#include "server_property/web_client_options/WebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsResponse.h"
#include "testkit/LogCapture.h"
#include "testkit/DemoSessionsFixture.h"
#include "testkit/ServerProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace csp = client_server_protocol;
using csp::NetworkMessageType;
using testkit::ProtocolClient;
using testkit::ServerFixture;

namespace {

int nextId()
{
    return csp::Request::nextRequestId();
}

const QString SmtpSecret = QStringLiteral("smtp-Secret-9f3a");
const QString DirectorySecret = QStringLiteral("dir-Secret-71bc");
const QString AndroidKeySecret = QStringLiteral("-----BEGIN PRIVATE KEY-----android-5e2d");

SmtpServerOptions smtpOptions(const QString &host = QStringLiteral("mail.example.org"), quint16 port = 465,
                              const QString &password = SmtpSecret)
{
    return SmtpServerOptions(host, port, QStringLiteral("mailer"), password, QStringLiteral("noreply@example.org"),
                             QStringLiteral("Ombrix"), true, false);
}

DirectoryServerOptions directoryOptions(const QString &password = DirectorySecret,
                                        const HostPort &hostPort = HostPort(QStringLiteral("ldap.example.org"), 636),
                                        qint64 syncInterval = 7200000)
{
    return DirectoryServerOptions(true, hostPort, true, QStringLiteral("cn=admin,dc=example,dc=org"), password,
                                  QStringLiteral("ou=people,dc=example,dc=org"), QStringLiteral("uid"), true,
                                  syncInterval, DirectoryFieldMapping::defaultValue());
}

ServerPushNotificationOptions pushOptions(const QString &privateKey = AndroidKeySecret, bool android = true,
                                          bool ios = false)
{
    return ServerPushNotificationOptions(
        android, ios, true, false,
        CustomPushOptionsForAndroid(QStringLiteral("project-1"), QStringLiteral("app-1"), QStringLiteral("api-key"),
                                    QStringLiteral("key-id"), privateKey, QStringLiteral("push@example.org"),
                                    QStringLiteral("https://oauth2.example.org/token")),
        CustomPushOptionsForIOS());
}

// The administrator with two sessions and a plain member ("alice").
class ServerAdministrationTest : public testkit::DemoSessionsFixture
{
protected:
    ServerAdministrationTest()
        : DemoSessionsFixture({QStringLiteral("admin"), QStringLiteral("alice")})
    {
    }

    void SetUp() override
    {
        DemoSessionsFixture::SetUp();
        if (!HasFatalFailure())
            connectSecondAdmin();
    }

    // After a restart: every session anew.
    void connectAll()
    {
        admin = server.loggedInClient(QStringLiteral("admin"));
        alice = server.loggedInClient(QStringLiteral("alice"));
        ASSERT_TRUE(admin && alice);
        settle();
        connectSecondAdmin();
    }

    void connectSecondAdmin()
    {
        secondAdmin = server.loggedInClient(QStringLiteral("admin"));
        ASSERT_TRUE(secondAdmin);
        ASSERT_TRUE(secondAdmin->roundTrip());
        settle();
        while (secondAdmin->takeNext(0)) {
        }
    }

    QByteArray databaseBytes()
    {
        QByteArray bytes;
        for (const QString &name : QDir(server.dataFolder()).entryList(QDir::Files)) {
            if (!name.startsWith(QLatin1String("ombrix-server.sqlite")))
                continue;
            QFile file(QDir(server.dataFolder()).filePath(name));
            if (file.open(QIODevice::ReadOnly))
                bytes += file.readAll();
        }
        return bytes;
    }

    static bool holdsInClear(const QByteArray &bytes, const QString &secret)
    {
        return bytes.contains(secret.toUtf8()) || bytes.contains(secret.toLatin1());
    }

    QString crashReportFolder() { return QDir(server.dataFolder()).filePath(QStringLiteral("crash-reports")); }

    std::unique_ptr<ProtocolClient> secondAdmin;
    std::unique_ptr<ProtocolClient> &member = alice;
};

// A request of the administration and what a refusal of it looks like.
struct GuardedRequest
{
    const char *name;
    std::function<std::unique_ptr<csp::Request>()> make;
    NetworkMessageType responseType;
    // True when the response is a refusal.
    std::function<bool(const csp::NetworkMessage &)> isRefusal;
};

template<typename Response>
bool hasError(const csp::NetworkMessage &message)
{
    return static_cast<const Response &>(message).error().hasError();
}

const std::vector<GuardedRequest> &guardedRequests()
{
    static const std::vector<GuardedRequest> rows = {
        {"simulate crash", [] { return std::make_unique<csp::SimulateServerCrashRequest>(nextId(), csp::SimulateServerCrashRequest::MainThread); },
         NetworkMessageType::SimulateServerCrashResponse, hasError<csp::SimulateServerCrashResponse>},
        {"crash reports", [] { return std::make_unique<csp::ServerCrashReportsRequest>(nextId(), 10); },
         NetworkMessageType::ServerCrashReportsResponse,
         [](const csp::NetworkMessage &m) {
             return static_cast<const csp::ServerCrashReportsResponse &>(m).crashReports().isEmpty();
         }},
        {"delete crash reports", [] { return std::make_unique<csp::DeleteServerCrashReportsRequest>(nextId()); },
         NetworkMessageType::DeleteServerCrashReportsResponse, hasError<csp::DeleteServerCrashReportsResponse>},
        {"clear cache", [] { return std::make_unique<csp::ClearStorageCacheRequest>(nextId()); },
         NetworkMessageType::ClearStorageCacheResponse,
         [](const csp::NetworkMessage &m) {
             const auto &r = static_cast<const csp::ClearStorageCacheResponse &>(m);
             return r.ramUseInBytesBefore() == 0 && r.ramUseInBytesAfter() == 0;
         }},
        {"reset server id", [] { return std::make_unique<csp::ResetServerIdRequest>(nextId()); },
         NetworkMessageType::ResetServerIdResponse, hasError<csp::ResetServerIdResponse>},
        {"smtp get", [] { return std::make_unique<csp::SmtpServerOptionsRequest>(nextId()); },
         NetworkMessageType::SmtpServerOptionsResponse,
         [](const csp::NetworkMessage &m) {
             const auto &r = static_cast<const csp::SmtpServerOptionsResponse &>(m);
             return r.error().hasError() && r.smtpServerOptions().password().isEmpty();
         }},
        {"smtp set", [] { return std::make_unique<csp::SetSmtpServerOptionsRequest>(nextId(), smtpOptions()); },
         NetworkMessageType::SetSmtpServerOptionsResponse, hasError<csp::SetSmtpServerOptionsResponse>},
        {"test mail",
         [] { return std::make_unique<csp::SendTestEmailRequest>(nextId(), QStringLiteral("a@example.org")); },
         NetworkMessageType::SendTestEmailResponse,
         [](const csp::NetworkMessage &m) {
             return !static_cast<const csp::SendTestEmailResponse &>(m).errorText().isEmpty();
         }},
        {"directory get", [] { return std::make_unique<csp::DirectoryServerOptionsRequest>(nextId()); },
         NetworkMessageType::DirectoryServerOptionsResponse, hasError<csp::DirectoryServerOptionsResponse>},
        {"directory set",
         [] { return std::make_unique<csp::SetDirectoryServerOptionsRequest>(nextId(), directoryOptions(), true); },
         NetworkMessageType::SetDirectoryServerOptionsResponse, hasError<csp::SetDirectoryServerOptionsResponse>},
        {"push get", [] { return std::make_unique<csp::ServerPushNotificationOptionsRequest>(nextId()); },
         NetworkMessageType::ServerPushNotificationOptionsResponse,
         hasError<csp::ServerPushNotificationOptionsResponse>},
        {"push set",
         [] { return std::make_unique<csp::SetServerPushNotificationOptionsRequest>(nextId(), pushOptions()); },
         NetworkMessageType::SetServerPushNotificationOptionsResponse,
         hasError<csp::SetServerPushNotificationOptionsResponse>},
        {"test push",
         [] { return std::make_unique<csp::TestPushNotificationRequest>(nextId(), csp::TestPushNotificationRequest::AllUsers); },
         NetworkMessageType::TestPushNotificationResponse, hasError<csp::TestPushNotificationResponse>},
        {"self-registration get", [] { return std::make_unique<csp::UserSelfRegistrationOptionsRequest>(nextId()); },
         NetworkMessageType::UserSelfRegistrationOptionsResponse, hasError<csp::UserSelfRegistrationOptionsResponse>},
        {"self-registration set",
         [] { return std::make_unique<csp::SetUserSelfRegistrationOptionsRequest>(nextId(), UserSelfRegistrationOptions(true, false)); },
         NetworkMessageType::SetUserSelfRegistrationOptionsResponse,
         hasError<csp::SetUserSelfRegistrationOptionsResponse>},
        {"web client get", [] { return std::make_unique<csp::WebClientOptionsRequest>(nextId()); },
         NetworkMessageType::WebClientOptionsResponse, hasError<csp::WebClientOptionsResponse>},
        {"web client set",
         [] { return std::make_unique<csp::SetWebClientOptionsRequest>(nextId(), WebClientOptions(false, false)); },
         NetworkMessageType::SetWebClientOptionsResponse, hasError<csp::SetWebClientOptionsResponse>},
    };
    return rows;
}

TEST_F(ServerAdministrationTest, PlainMemberIsRefusedEverythingAndChangesNothing)
{
    // A report exists, so that an empty list is a refusal and not just an empty folder.
    ASSERT_TRUE(QDir().mkpath(crashReportFolder()));
    QFile report(QDir(crashReportFolder()).filePath(QStringLiteral("crash-1-1-1.txt")));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write("a crash");
    report.close();
    const QByteArray serverIdBefore = admin->lastHandshakeResponse()->serverId();

    for (const GuardedRequest &row : guardedRequests()) {
        SCOPED_TRACE(row.name);
        testkit::LogCapture log;
        const auto request = row.make();
        member->send(*request);
        const auto response = member->take(row.responseType);
        ASSERT_TRUE(response);
        EXPECT_EQ(static_cast<const csp::Response &>(*response).requestId(), request->requestId());
        EXPECT_TRUE(row.isRefusal(*response)) << response->toString().toStdString();
        EXPECT_TRUE(log.anyContains(QStringLiteral("refused: Admin rights required.")));
    }
    // Nothing changed, and nobody heard of a change.
    EXPECT_TRUE(QFile::exists(report.fileName()));
    auto fresh = server.loggedInClient(QStringLiteral("admin"));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->lastHandshakeResponse()->serverId(), serverIdBefore);
    const auto web = ask<csp::WebClientOptionsResponse>(admin.get(), csp::WebClientOptionsRequest(nextId()));
    ASSERT_TRUE(web);
    EXPECT_EQ(web->webClientOptions(), WebClientOptions::defaultValue());
    EXPECT_TRUE(admin->receivesNothingWithin(200));
    EXPECT_TRUE(secondAdmin->receivesNothingWithin(0));
}

TEST_F(ServerAdministrationTest, HandshakeListsTheAdministrationTypes)
{
    const auto &types = admin->lastHandshakeResponse()->networkMessageTypesSupportedByServer();
    for (const short type : {157, 158, 257, 258, 259, 260, 319, 320, 321, 322, 323, 329, 330, 331, 332, 333, 334, 335,
                             336, 337, 338, 339, 340, 341, 342, 343, 344, 345, 346, 347, 383, 384, 407, 412, 413, 414,
                             415, 416, 426, 427})
        EXPECT_TRUE(types.contains(type)) << type;
}

TEST(UnlistedMessageTypesTest, AServerPassingForAnOlderOneLeavesTypesOutOfItsHandshake)
{
    ServerFixture::Settings settings;
    settings.unlistedMessageTypes = {short(NetworkMessageType::RoomPictureRequest),
                                     short(NetworkMessageType::WebClientOptionsRequest)};
    ServerFixture server(settings);
    ASSERT_TRUE(server.isRunning());
    auto admin = server.loggedInClient(QStringLiteral("admin"));
    ASSERT_TRUE(admin);
    const auto &types = admin->lastHandshakeResponse()->networkMessageTypesSupportedByServer();
    EXPECT_FALSE(types.contains(407));
    EXPECT_FALSE(types.contains(412));
    EXPECT_TRUE(types.contains(413));
    EXPECT_TRUE(types.contains(414));
}

// One option family: its get and set, the record read back from a response or event,
// and what the test stores.
struct OptionFamily
{
    const char *name;
    std::function<csp::NetworkMessage *(ProtocolClient *)> get; // the options the admin reads
    std::function<std::unique_ptr<csp::Request>()> set;
    NetworkMessageType setResponse;
    NetworkMessageType changedEvent;
    // The record of a get response or changed event as text, and what the defaults and
    // the stored record give.
    std::function<QString(const csp::NetworkMessage &)> recordOf;
    QString defaults;
    QString stored;
};

template<typename Request, typename Response, typename Record>
std::function<csp::NetworkMessage *(ProtocolClient *)> getter()
{
    return [](ProtocolClient *client) -> csp::NetworkMessage * {
        const Request request(nextId());
        client->send(request);
        auto response = client->waitFor<Response>();
        return response ? new Response(*response) : nullptr;
    };
}

std::vector<OptionFamily> optionFamilies()
{
    const auto smtpText = [](const csp::NetworkMessage &m) {
        return m.type() == NetworkMessageType::SmtpServerOptionsResponse
            ? static_cast<const csp::SmtpServerOptionsResponse &>(m).smtpServerOptions().toByteArray().toHex()
            : static_cast<const csp::SmtpServerOptionsChangedEvent &>(m).smtpServerOptions().toByteArray().toHex();
    };
    const auto directoryText = [](const csp::NetworkMessage &m) {
        return m.type() == NetworkMessageType::DirectoryServerOptionsResponse
            ? static_cast<const csp::DirectoryServerOptionsResponse &>(m).directoryServerOptions().toByteArray().toHex()
            : static_cast<const csp::DirectoryServerOptionsChangedEvent &>(m).directoryServerOptions().toByteArray().toHex();
    };
    const auto pushText = [](const csp::NetworkMessage &m) {
        return m.type() == NetworkMessageType::ServerPushNotificationOptionsResponse
            ? static_cast<const csp::ServerPushNotificationOptionsResponse &>(m).serverPushNotificationOptions().toByteArray().toHex()
            : static_cast<const csp::ServerPushNotificationOptionsChangedEvent &>(m).serverPushNotificationOptions().toByteArray().toHex();
    };
    const auto selfRegistrationText = [](const csp::NetworkMessage &m) {
        return m.type() == NetworkMessageType::UserSelfRegistrationOptionsResponse
            ? static_cast<const csp::UserSelfRegistrationOptionsResponse &>(m).userSelfRegistrationOptions().toByteArray().toHex()
            : static_cast<const csp::UserSelfRegistrationOptionsChangedEvent &>(m).userSelfRegistrationOptions().toByteArray().toHex();
    };
    const auto webText = [](const csp::NetworkMessage &m) {
        return m.type() == NetworkMessageType::WebClientOptionsResponse
            ? static_cast<const csp::WebClientOptionsResponse &>(m).webClientOptions().toByteArray().toHex()
            : static_cast<const csp::WebClientOptionsChangedEvent &>(m).webClientOptions().toByteArray().toHex();
    };
    const auto hex = [](const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex()); };
    const auto wrap = [](auto f) { return [f](const csp::NetworkMessage &m) { return QString::fromLatin1(f(m)); }; };
    return {
        // The SMTP password goes to administrators; the directory password and the
        // Android private key never.
        {"smtp", getter<csp::SmtpServerOptionsRequest, csp::SmtpServerOptionsResponse, SmtpServerOptions>(),
         [] { return std::make_unique<csp::SetSmtpServerOptionsRequest>(nextId(), smtpOptions()); },
         NetworkMessageType::SetSmtpServerOptionsResponse, NetworkMessageType::SmtpServerOptionsChangedEvent,
         wrap(smtpText), hex(SmtpServerOptions::defaultValue().toByteArray()), hex(smtpOptions().toByteArray())},
        {"directory",
         getter<csp::DirectoryServerOptionsRequest, csp::DirectoryServerOptionsResponse, DirectoryServerOptions>(),
         [] { return std::make_unique<csp::SetDirectoryServerOptionsRequest>(nextId(), directoryOptions(), true); },
         NetworkMessageType::SetDirectoryServerOptionsResponse, NetworkMessageType::DirectoryServerOptionsChangedEvent,
         wrap(directoryText), hex(DirectoryServerOptions::defaultValue().toByteArray()),
         hex(directoryOptions(QString()).toByteArray())},
        {"push",
         getter<csp::ServerPushNotificationOptionsRequest, csp::ServerPushNotificationOptionsResponse,
                ServerPushNotificationOptions>(),
         [] { return std::make_unique<csp::SetServerPushNotificationOptionsRequest>(nextId(), pushOptions()); },
         NetworkMessageType::SetServerPushNotificationOptionsResponse,
         NetworkMessageType::ServerPushNotificationOptionsChangedEvent, wrap(pushText),
         hex(ServerPushNotificationOptions::defaultValue().toByteArray()), hex(pushOptions(QString()).toByteArray())},
        {"self-registration",
         getter<csp::UserSelfRegistrationOptionsRequest, csp::UserSelfRegistrationOptionsResponse,
                UserSelfRegistrationOptions>(),
         [] {
             return std::make_unique<csp::SetUserSelfRegistrationOptionsRequest>(nextId(),
                                                                                 UserSelfRegistrationOptions(true, true));
         },
         NetworkMessageType::SetUserSelfRegistrationOptionsResponse,
         NetworkMessageType::UserSelfRegistrationOptionsChangedEvent, wrap(selfRegistrationText),
         hex(UserSelfRegistrationOptions::defaultValue().toByteArray()),
         hex(UserSelfRegistrationOptions(true, true).toByteArray())},
        {"web client", getter<csp::WebClientOptionsRequest, csp::WebClientOptionsResponse, WebClientOptions>(),
         [] { return std::make_unique<csp::SetWebClientOptionsRequest>(nextId(), WebClientOptions(true, false)); },
         NetworkMessageType::SetWebClientOptionsResponse, NetworkMessageType::WebClientOptionsChangedEvent,
         wrap(webText), hex(WebClientOptions::defaultValue().toByteArray()),
         hex(WebClientOptions(true, false).toByteArray())},
    };
}

TEST_F(ServerAdministrationTest, OptionsStartAtDefaultsAreStoredAnnouncedToAdminsAndSurviveARestart)
{
    const std::vector<OptionFamily> families = optionFamilies();
    for (const OptionFamily &family : families) {
        SCOPED_TRACE(family.name);
        std::unique_ptr<csp::NetworkMessage> before(family.get(admin.get()));
        ASSERT_TRUE(before);
        EXPECT_FALSE(static_cast<const csp::Response &>(*before).error().hasError());
        EXPECT_EQ(family.recordOf(*before), family.defaults);

        const auto set = family.set();
        admin->send(*set);
        const auto setResponse = admin->take(family.setResponse);
        ASSERT_TRUE(setResponse);
        EXPECT_FALSE(static_cast<const csp::Response &>(*setResponse).error().hasError());

        // Both administrator sessions hear of it, the member does not.
        for (ProtocolClient *client : {admin.get(), secondAdmin.get()}) {
            const auto event = client->take(family.changedEvent);
            ASSERT_TRUE(event);
            EXPECT_EQ(family.recordOf(*event), family.stored);
        }
        ASSERT_TRUE(member->roundTrip());
        EXPECT_FALSE(member->hasQueued(family.changedEvent));

        std::unique_ptr<csp::NetworkMessage> after(family.get(admin.get()));
        ASSERT_TRUE(after);
        EXPECT_EQ(family.recordOf(*after), family.stored);
    }

    ASSERT_TRUE(server.restart());
    connectAll();
    for (const OptionFamily &family : families) {
        SCOPED_TRACE(family.name);
        std::unique_ptr<csp::NetworkMessage> afterRestart(family.get(admin.get()));
        ASSERT_TRUE(afterRestart);
        EXPECT_EQ(family.recordOf(*afterRestart), family.stored);
    }
}

TEST_F(ServerAdministrationTest, SecretsAreSealedNeverLoggedAndOnlyTheSmtpPasswordIsSentBack)
{
    testkit::LogCapture log;
    ASSERT_FALSE(ask<csp::SetSmtpServerOptionsResponse>(admin.get(),
                                                        csp::SetSmtpServerOptionsRequest(nextId(), smtpOptions()))
                     ->error()
                     .hasError());
    ASSERT_FALSE(ask<csp::SetDirectoryServerOptionsResponse>(
                     admin.get(), csp::SetDirectoryServerOptionsRequest(nextId(), directoryOptions(), true))
                     ->error()
                     .hasError());
    ASSERT_FALSE(ask<csp::SetServerPushNotificationOptionsResponse>(
                     admin.get(), csp::SetServerPushNotificationOptionsRequest(nextId(), pushOptions()))
                     ->error()
                     .hasError());
    server.dropIdleConnections(); // ends the turn: everything committed

    // Answers: the SMTP password as stored, the other two never.
    const auto smtp = ask<csp::SmtpServerOptionsResponse>(admin.get(), csp::SmtpServerOptionsRequest(nextId()));
    EXPECT_EQ(smtp->smtpServerOptions().password(), SmtpSecret);
    const auto directory =
        ask<csp::DirectoryServerOptionsResponse>(admin.get(), csp::DirectoryServerOptionsRequest(nextId()));
    EXPECT_TRUE(directory->directoryServerOptions().adminPassword().isEmpty());
    const auto push = ask<csp::ServerPushNotificationOptionsResponse>(admin.get(),
                                                                      csp::ServerPushNotificationOptionsRequest(nextId()));
    EXPECT_TRUE(push->serverPushNotificationOptions().customPushOptionsForAndroid().privateKey().isEmpty());
    EXPECT_EQ(push->serverPushNotificationOptions().customPushOptionsForAndroid().apiKey(), QStringLiteral("api-key"));

    // No byte of the database and no log line holds one of them in clear.
    const QByteArray database = databaseBytes();
    ASSERT_FALSE(database.isEmpty());
    for (const QString &secret : {SmtpSecret, DirectorySecret, AndroidKeySecret}) {
        EXPECT_FALSE(holdsInClear(database, secret)) << secret.toStdString();
        EXPECT_FALSE(log.anyContains(secret)) << secret.toStdString();
    }
    const QFileInfo keyFile(QDir(server.dataFolder()).filePath(QStringLiteral("option-secrets.key")));
    ASSERT_TRUE(keyFile.exists());
    EXPECT_EQ(keyFile.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                       | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    EXPECT_EQ(keyFile.size(), 32);
}

TEST_F(ServerAdministrationTest, EmptySecretsKeepTheStoredOnes)
{
    const auto sealed = [this](const char *name) {
        const auto rows = server.querySql(QStringLiteral("SELECT value FROM server_property WHERE name = '%1'")
                                              .arg(QLatin1String(name)));
        return rows.isEmpty() ? QByteArray() : rows.first().first().toByteArray();
    };
    ask<csp::SetDirectoryServerOptionsResponse>(admin.get(),
                                                csp::SetDirectoryServerOptionsRequest(nextId(), directoryOptions(), true));
    ask<csp::SetServerPushNotificationOptionsResponse>(admin.get(),
                                                       csp::SetServerPushNotificationOptionsRequest(nextId(), pushOptions()));
    server.dropIdleConnections();
    const QByteArray directoryPassword = sealed("directory_server_options.admin_password");
    const QByteArray androidKey = sealed("server_push_notification_options.android_private_key");
    ASSERT_FALSE(directoryPassword.isEmpty());
    ASSERT_FALSE(androidKey.isEmpty());

    struct Case
    {
        const char *name;
        std::function<void()> send;
    };
    const Case cases[] = {
        {"directory, flag false with a password",
         [&] {
             ask<csp::SetDirectoryServerOptionsResponse>(
                 admin.get(), csp::SetDirectoryServerOptionsRequest(nextId(), directoryOptions(QStringLiteral("other")), false));
         }},
        {"directory, flag true with an empty password",
         [&] {
             ask<csp::SetDirectoryServerOptionsResponse>(
                 admin.get(), csp::SetDirectoryServerOptionsRequest(nextId(), directoryOptions(QString()), true));
         }},
        {"push, empty private key",
         [&] {
             ask<csp::SetServerPushNotificationOptionsResponse>(
                 admin.get(), csp::SetServerPushNotificationOptionsRequest(nextId(), pushOptions(QString(), false, true)));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.send();
        server.dropIdleConnections();
        EXPECT_EQ(sealed("directory_server_options.admin_password"), directoryPassword);
        EXPECT_EQ(sealed("server_push_notification_options.android_private_key"), androidKey);
    }
    // A new password replaces the old one.
    ask<csp::SetDirectoryServerOptionsResponse>(
        admin.get(), csp::SetDirectoryServerOptionsRequest(nextId(), directoryOptions(QStringLiteral("new one")), true));
    server.dropIdleConnections();
    EXPECT_NE(sealed("directory_server_options.admin_password"), directoryPassword);
}

TEST_F(ServerAdministrationTest, RecordsWithABadPortOrHostAreRefusedAndNotStored)
{
    struct Case
    {
        const char *name;
        std::function<QString()> errorOfSet;
    };
    const auto smtpError = [this](const SmtpServerOptions &options) {
        return ask<csp::SetSmtpServerOptionsResponse>(admin.get(), csp::SetSmtpServerOptionsRequest(nextId(), options))
            ->error()
            .errorText();
    };
    const auto directoryError = [this](const DirectoryServerOptions &options) {
        return ask<csp::SetDirectoryServerOptionsResponse>(admin.get(),
                                                           csp::SetDirectoryServerOptionsRequest(nextId(), options, true))
            ->error()
            .errorText();
    };
    const Case cases[] = {
        {"smtp port 0", [&] { return smtpError(smtpOptions(QStringLiteral("mail.example.org"), 0)); }},
        {"smtp bad host", [&] { return smtpError(smtpOptions(QStringLiteral("mail..example org"), 25)); }},
        {"directory port 0",
         [&] { return directoryError(directoryOptions(DirectorySecret, HostPort(QStringLiteral("ldap.example.org"), 0))); }},
        {"directory bad host",
         [&] { return directoryError(directoryOptions(DirectorySecret, HostPort(QStringLiteral("ldap/x"), 389))); }},
        {"directory zero interval",
         [&] { return directoryError(directoryOptions(DirectorySecret, HostPort(QStringLiteral("ldap.example.org"), 389), 0)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.errorOfSet().isEmpty());
    }
    EXPECT_FALSE(secondAdmin->hasQueued(NetworkMessageType::SmtpServerOptionsChangedEvent));
    const auto smtp = ask<csp::SmtpServerOptionsResponse>(admin.get(), csp::SmtpServerOptionsRequest(nextId()));
    EXPECT_EQ(smtp->smtpServerOptions(), SmtpServerOptions::defaultValue());
    const auto directory =
        ask<csp::DirectoryServerOptionsResponse>(admin.get(), csp::DirectoryServerOptionsRequest(nextId()));
    EXPECT_EQ(directory->directoryServerOptions(), DirectoryServerOptions::defaultValue());
    // An empty host with a port is fine (nothing configured yet).
    EXPECT_TRUE(smtpError(smtpOptions(QString(), 587)).isEmpty());
}

TEST_F(ServerAdministrationTest, TestMailAndPushGoToTheOutboxOrSayWhatIsMissing)
{
    const auto testMail = [this](const QString &to) {
        return ask<csp::SendTestEmailResponse>(admin.get(), csp::SendTestEmailRequest(nextId(), to))->errorText();
    };
    // Defaults: nothing to send with.
    EXPECT_TRUE(testMail(QStringLiteral("ops@example.org")).contains(QStringLiteral("SMTP options")));
    ask<csp::SetSmtpServerOptionsResponse>(admin.get(), csp::SetSmtpServerOptionsRequest(nextId(), smtpOptions()));
    EXPECT_TRUE(testMail(QStringLiteral("not an address")).contains(QStringLiteral("address")));
    EXPECT_TRUE(server.outboxMails().isEmpty());
    EXPECT_EQ(testMail(QStringLiteral("ops@example.org")), QString());
    ASSERT_EQ(server.outboxMails().size(), 1);
    EXPECT_TRUE(server.outboxMails().first().contains(QStringLiteral("ops@example.org")));
    EXPECT_FALSE(server.outboxMails().first().contains(SmtpSecret));

    const auto testPush = [this](csp::TestPushNotificationRequest::PushNotificationTarget target) {
        return ask<csp::TestPushNotificationResponse>(admin.get(), csp::TestPushNotificationRequest(nextId(), target))
            ->error();
    };
    EXPECT_FALSE(testPush(csp::TestPushNotificationRequest::SenderOnly).hasError()); // on by default
    ASSERT_EQ(server.outboxMails().size(), 2);
    EXPECT_TRUE(server.outboxMails().last().contains(QStringLiteral("admin")));
    ask<csp::SetServerPushNotificationOptionsResponse>(
        admin.get(), csp::SetServerPushNotificationOptionsRequest(nextId(), pushOptions(QString(), false, false)));
    EXPECT_TRUE(testPush(csp::TestPushNotificationRequest::AllUsers).hasError());
    EXPECT_EQ(server.outboxMails().size(), 2);
    const QFileInfo mail(QDir(server.dataFolder()).filePath(QStringLiteral("outbox")));
    for (const QFileInfo &file : QDir(mail.filePath()).entryInfoList(QDir::Files))
        EXPECT_EQ(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(ServerAdministrationTest, MaintenanceActionsOfAnAdministrator)
{
    // Reset server id: the next handshake announces the new one.
    const QByteArray idBefore = admin->lastHandshakeResponse()->serverId();
    ASSERT_FALSE(idBefore.isEmpty());
    const auto reset = ask<csp::ResetServerIdResponse>(admin.get(), csp::ResetServerIdRequest(nextId()));
    EXPECT_FALSE(reset->error().hasError());
    auto later = server.loggedInClient(QStringLiteral("alice"));
    ASSERT_TRUE(later);
    const QByteArray idAfter = later->lastHandshakeResponse()->serverId();
    EXPECT_EQ(idAfter.size(), idBefore.size());
    EXPECT_NE(idAfter, idBefore);

    // Clear cache: the resident memory before and after.
    const auto cleared = ask<csp::ClearStorageCacheResponse>(admin.get(), csp::ClearStorageCacheRequest(nextId()));
    EXPECT_GT(cleared->ramUseInBytesBefore(), 0);
    EXPECT_GT(cleared->ramUseInBytesAfter(), 0);

    // Simulated crashes are refused by a server not started to allow them.
    for (const auto type : {csp::SimulateServerCrashRequest::MainThread, csp::SimulateServerCrashRequest::WorkerThread}) {
        const auto refused = ask<csp::SimulateServerCrashResponse>(admin.get(), csp::SimulateServerCrashRequest(nextId(), type));
        EXPECT_TRUE(refused->error().hasError());
    }
    EXPECT_TRUE(server.isRunning());
    EXPECT_TRUE(admin->roundTrip());
}

TEST_F(ServerAdministrationTest, CrashReportsNewestFirstLimitedAndDeleted)
{
    ASSERT_TRUE(QDir().mkpath(crashReportFolder()));
    const auto write = [this](const QString &name, const QByteArray &text, int ageSeconds) {
        QFile file(QDir(crashReportFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.flush();
        file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    };
    write(QStringLiteral("crash-100-1-1.txt"), "oldest std::vector<int> & <b>", 300);
    write(QStringLiteral("crash-200-1-1.txt"), "middle", 200);
    write(QStringLiteral("crash-300-1-1.txt"), "newest", 100);
    write(QStringLiteral("notes.txt"), "not a report", 50);
    write(QStringLiteral("crash-400-1-1.txt"), QByteArray(200 * 1024, 'x'), 10);

    const auto list = [this](int limit) {
        return ask<csp::ServerCrashReportsResponse>(admin.get(), csp::ServerCrashReportsRequest(nextId(), limit))
            ->crashReports();
    };
    const QStringList all = list(10);
    ASSERT_EQ(all.size(), 4);
    EXPECT_EQ(all.at(0).size(), 64 * 1024); // cut
    EXPECT_EQ(all.at(1), QStringLiteral("newest"));
    EXPECT_EQ(all.at(3), QStringLiteral("oldest std::vector<int> & <b>"));
    EXPECT_EQ(list(2).size(), 2);
    EXPECT_TRUE(list(0).isEmpty());
    EXPECT_TRUE(list(-5).isEmpty());

    const auto deleted =
        ask<csp::DeleteServerCrashReportsResponse>(admin.get(), csp::DeleteServerCrashReportsRequest(nextId()));
    EXPECT_FALSE(deleted->error().hasError());
    EXPECT_TRUE(list(10).isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(crashReportFolder()).filePath(QStringLiteral("notes.txt"))));
}

// The real executable, started to allow simulated crashes: its crash guard writes a
// report, and the restarted server lists it.
class SimulatedCrashTest : public ::testing::TestWithParam<csp::SimulateServerCrashRequest::CrashThreadType>
{
};

TEST_P(SimulatedCrashTest, CrashEndsTheServerAndItsReportShowsAfterTheRestart)
{
    testkit::ServerProcess process({QStringLiteral("--allow-simulated-crash")});
    ASSERT_TRUE(process.start()) << process.standardOutput().toStdString() << process.standardError().toStdString();
    const QString password = process.printedPassword();
    const auto connect = [&] {
        auto client = std::make_unique<ProtocolClient>(QList<QSslCertificate>{process.caCertificate()});
        EXPECT_TRUE(client->connectToServer(process.host(), process.port()));
        EXPECT_TRUE(client->login(QStringLiteral("admin"), password));
        return client;
    };
    {
        auto client = connect();
        client->send(csp::SimulateServerCrashRequest(nextId(), GetParam()));
        EXPECT_TRUE(client->waitForDisconnected());
        ASSERT_TRUE(process.waitForExit());
        EXPECT_TRUE(process.crashed());
    }
    ASSERT_TRUE(process.start()) << process.standardError().toStdString();
    auto client = connect();
    const csp::ServerCrashReportsRequest request(nextId(), 10);
    client->send(request);
    const auto reports = client->waitFor<csp::ServerCrashReportsResponse>();
    ASSERT_TRUE(reports);
    ASSERT_EQ(reports->crashReports().size(), 1);
    EXPECT_TRUE(reports->crashReports().first().contains(QStringLiteral("SIGABRT")));
    EXPECT_TRUE(reports->crashReports().first().contains(QStringLiteral("Backtrace")));
    process.stop();
}

INSTANTIATE_TEST_SUITE_P(MainAndWorkerThread, SimulatedCrashTest,
                         ::testing::Values(csp::SimulateServerCrashRequest::MainThread,
                                           csp::SimulateServerCrashRequest::WorkerThread));

} // namespace
