/*
 * Covers what a server creates at its first start, what it keeps over a restart, and how it fails,
 * stops and logs. The tests run servers inside this process through a fixture and look at the
 * result from outside: files in the data and trust folders, certificates checked with OpenSSL, and
 * connections of real protocol clients. One test drives the executable as a subprocess instead and
 * reads its output streams and exit code. Restart tests take a value before the restart and
 * compare it afterwards, so the first value has to be known to be good.
 */
#include "Server.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/HandshakeResponse.h"
#include "core/Request.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/ServerProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>


namespace csp = client_server_protocol;
using testkit::ServerFixture;

namespace {

QByteArray readFile(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so a caller that
    // compares two results must know that one of them has content.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Checks with OpenSSL itself that the server certificate chains to the CA and names the host.
bool verifiesForHost(const QString &caPath, const QString &certificatePath, const char *host)
{
    const QByteArray caPem = readFile(caPath);
    const QByteArray certPem = readFile(certificatePath);
    // A memory BIO reads from the given buffer without copying it, so both PEM arrays have to
    // outlive their BIOs.
    BIO *caBio = BIO_new_mem_buf(caPem.constData(), int(caPem.size()));
    BIO *certBio = BIO_new_mem_buf(certPem.constData(), int(certPem.size()));
    X509 *ca = PEM_read_bio_X509(caBio, nullptr, nullptr, nullptr);
    X509 *cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    X509_STORE *store = X509_STORE_new();
    X509_STORE_CTX *context = X509_STORE_CTX_new();
    // The order matters: the PEM readers return null on unreadable input, and the short circuit
    // keeps a null certificate away from the store and the context.
    bool ok = ca && cert && X509_STORE_add_cert(store, ca) == 1
        && X509_STORE_CTX_init(context, store, cert, nullptr) == 1;
    if (ok) {
        // Without a host set here, the verification would check the chain only and accept a
        // certificate made for any name.
        X509_VERIFY_PARAM_set1_host(X509_STORE_CTX_get0_param(context), host, 0);
        ok = X509_verify_cert(context) == 1;
    }
    // All paths come through here, also those where parsing failed, because the OpenSSL free
    // functions accept null. The store holds its own reference to the CA, so freeing both is
    // right.
    X509_STORE_CTX_free(context);
    X509_STORE_free(store);
    X509_free(cert);
    X509_free(ca);
    BIO_free(certBio);
    BIO_free(caBio);
    return ok;
}

// Opens a new connection and does the handshake without logging in. A failed connection and a
// missing response both give an empty array, so callers check one result for emptiness before
// comparing two.
QByteArray handshakeServerId(ServerFixture &server)
{
    auto client = server.connectClient();
    if (!client)
        return QByteArray();
    client->send(csp::HandshakeRequest(csp::Request::nextRequestId(), 21, HostPort(), {}));
    const auto response = client->waitFor<csp::HandshakeResponse>();
    return response ? response->serverId() : QByteArray();
}

TEST(StartupTest, FirstStartMakesCertificatesAndTrustFileWithoutTheKey)
{
    ServerFixture server;
    ASSERT_TRUE(server.isRunning()) << server.errorText().toStdString();
    const QString tls = server.dataFolder() + QStringLiteral("/tls");
    EXPECT_TRUE(verifiesForHost(tls + "/ca.crt", tls + "/server.crt", "localhost"));
    // The same chain with another name has to fail, which shows that the check above really
    // depended on the host.
    EXPECT_FALSE(verifiesForHost(tls + "/ca.crt", tls + "/server.crt", "example.org"));
    // The keys and the database with its journal files are the owner's alone.
    for (const QString &path : {tls + "/ca.key", tls + "/server.key", server.dataFolder() + "/ombrix-server.sqlite",
                                server.dataFolder() + "/ombrix-server.sqlite-wal"}) {
        const std::string key = path.toStdString();
        const QFileInfo info(path);
        EXPECT_TRUE(info.exists()) << key;
        // The mask keeps only the read and write bits of group and others. Mode 0600 leaves
        // nothing and passes, while 0640 would leave ReadGroup and fail.
        EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                        | QFileDevice::WriteOther),
                  QFileDevice::Permissions())
            << key;
    }

    // The trust folder of the client holds the CA certificate, and nothing secret.
    const QString trustFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Ombrix/ca-certificates");
    EXPECT_EQ(QFileInfo(server.caCertificateFilePath()).absolutePath(), trustFolder);
    EXPECT_EQ(QSslCertificate(readFile(server.caCertificateFilePath())), server.caCertificate());
    const QByteArray caKey = readFile(tls + "/ca.key");
    for (const QString &name : QDir(trustFolder).entryList(QDir::Files)) {
        const QByteArray content = readFile(trustFolder + u'/' + name);
        EXPECT_FALSE(content.contains("PRIVATE KEY")) << name.toStdString();
        // An empty array counts as contained in any other, so a key file that could not be read
        // makes this fail rather than pass unnoticed.
        EXPECT_FALSE(content.contains(caKey)) << name.toStdString();
    }
}

TEST(StartupTest, RestartKeepsOrganisationCertificatesAndServerId)
{
    ServerFixture server;
    ASSERT_TRUE(server.isRunning());
    const QSslCertificate ca = server.caCertificate();
    const QByteArray serverCertificate = readFile(server.dataFolder() + "/tls/server.crt");
    const QByteArray serverId = handshakeServerId(server);
    // Two failed handshakes would both give an empty id and compare equal after the restart.
    ASSERT_FALSE(serverId.isEmpty());

    // A data folder the operator made (or opened) with a wider mode is the owner's alone
    // again after the start.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // This sets mode 0755, which the restart has to bring back to 0700.
    ASSERT_TRUE(QFile::setPermissions(server.dataFolder(),
                                      ownerOnly | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(server.restart());
    // Qt also reports the rights of the current user as separate User bits. They are masked out,
    // since ownerOnly holds the Owner bits alone.
    EXPECT_EQ(QFile::permissions(server.dataFolder()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              ownerOnly);
    EXPECT_EQ(server.caCertificate(), ca);
    EXPECT_EQ(readFile(server.dataFolder() + "/tls/server.crt"), serverCertificate);
    EXPECT_EQ(handshakeServerId(server), serverId);
    EXPECT_TRUE(server.loggedInClient(QStringLiteral("alice")));

    // A lost server certificate is made again under the same CA.
    server.onServerThread([](ombrix_server::Server &s) { s.stop(); });
    ASSERT_TRUE(QFile::remove(server.dataFolder() + "/tls/server.crt"));
    ASSERT_TRUE(server.restart());
    EXPECT_EQ(server.caCertificate(), ca);
    EXPECT_NE(readFile(server.dataFolder() + "/tls/server.crt"), serverCertificate);
    EXPECT_TRUE(server.loggedInClient(QStringLiteral("bob")));
}

TEST(StartupTest, WithoutDemoDataNobodyLogsIn)
{
    ServerFixture::Settings settings;
    settings.demoData = false;
    ServerFixture server(settings);
    ASSERT_TRUE(server.isRunning());
    auto client = server.connectClient();
    ASSERT_TRUE(client);
    const auto response = client->login(QStringLiteral("admin"), server.password());
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status().value(), LoginResponseStatus::NoSuchUserError);
}

TEST(StartupTest, StartFailsCleanlyOnATakenPort)
{
    ServerFixture first;
    ASSERT_TRUE(first.isRunning());
    // Declared before the server and so destroyed after it: the folder is deleted only once the
    // server object is gone.
    QTemporaryDir folder;
    ombrix_server::ServerOptions options;
    options.dataFolder = folder.filePath(QStringLiteral("data"));
    // The first server stays alive to the end of the test and keeps this port occupied.
    options.port = first.port();
    options.passwordHashIterations = 10;
    options.trustFolder = folder.filePath(QStringLiteral("trust"));
    ombrix_server::Server server(options);
    QString error;
    EXPECT_FALSE(server.start(&error));
    EXPECT_TRUE(error.contains(QString::number(first.port()))) << error.toStdString();
    EXPECT_FALSE(server.isListening());
}

// The executable as a subprocess: reports its port, prints the generated password once,
// serves a login and stops on SIGTERM.
TEST(StartupTest, ExecutableRunsAndStopsOnSigtermAndSigint)
{
    testkit::ServerProcess server;
    ASSERT_TRUE(server.start()) << server.standardOutput().toStdString();
    const QString password = server.printedPassword();
    ASSERT_EQ(password.size(), 16);

    testkit::ProtocolClient client({server.caCertificate()});
    ASSERT_TRUE(client.connectToServer(server.host(), server.port()));
    const auto response = client.login(QStringLiteral("admin"), password);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->status().value(), LoginResponseStatus::Success);

    const int exitCode = server.stop();
    const QByteArray log = server.standardError();
    EXPECT_EQ(exitCode, 0) << log.toStdString();
    EXPECT_TRUE(client.waitForDisconnected());
    EXPECT_TRUE(log.contains("opened")) << log.toStdString();
    EXPECT_TRUE(log.contains("Server stopped")) << log.toStdString();
    // The password was printed on standard output; it must not reach the log on standard error as
    // well.
    EXPECT_FALSE(log.contains(password.toUtf8()));

    // The second start finds the organisation and prints no password; SIGINT stops it too.
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(server.printedPassword().isEmpty());
    EXPECT_FALSE(server.standardOutput().contains("Initial password"));
    testkit::ProtocolClient again({server.caCertificate()});
    ASSERT_TRUE(again.connectToServer(server.host(), server.port()));
    // Bob logs in with the password printed at the first start, although admin used it then: the
    // demo accounts share it, and it survives the restart.
    const auto second = again.login(QStringLiteral("bob"), password);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status().value(), LoginResponseStatus::Success);
    EXPECT_EQ(server.stop(SIGINT), 0);
    EXPECT_TRUE(server.standardError().contains("Server stopped"));
}

TEST(StartupTest, ClientThatDoesNotTrustTheServerIsLogged)
{
    ServerFixture server;
    ASSERT_TRUE(server.isRunning());
    // The capture is set up before the failing connection, so the message cannot be logged too
    // early to be seen.
    testkit::LogCapture log;
    // Trusts only a CA of another server.
    ServerFixture other;
    ASSERT_TRUE(other.isRunning());
    testkit::ProtocolClient client({other.caCertificate()});
    EXPECT_FALSE(client.connectToServer(server.host(), server.port()));
    // The client can give up before the server has noticed and logged it, hence the wait instead
    // of a single look.
    EXPECT_TRUE(testkit::waitUntil([&] { return log.anyContains(QStringLiteral("before its TLS handshake ended")); }));
    EXPECT_EQ(server.connectionCount(), 0);
    // Those who trust it get in.
    EXPECT_TRUE(server.loggedInClient(QStringLiteral("alice")));
}

} // namespace
