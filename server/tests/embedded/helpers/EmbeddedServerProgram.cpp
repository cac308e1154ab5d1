// A program that embeds the local server as bench_network_tls does: a fixture runs the
// server on the kit's server thread, logs a network in and has a request answered, and
// then ends the network and the server. With "main" the fixture ends before main
// returns, as the benchmark ends it; with "exit" the application and the fixture are
// function-local statics and end in the program's static destructors, while the
// server's thread still runs. Prints "answered" once the request was answered; exits
// with 0 when all went well.
#include "Network.h"
#include "RequestWatcher.h"
#include "ServerOptions.h"
#include "core/Request.h"
#include "core/Response.h"
#include "diagnostics/SetUserSessionDiagnosticSettingsRequest.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LoginNeeds.h"
#include "testkit/ServerThread.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr const char *Password = "embedded-password";

struct Fixture
{
    Fixture() { qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit()); }

    ~Fixture()
    {
        network.reset();
        server.reset();
    }

    bool start()
    {
        ombrix_server::ServerOptions options;
        options.dataFolder = configHome.path() + QStringLiteral("/server-data");
        options.port = 0;
        options.initialPassword = QString::fromLatin1(Password);
        options.passwordHashIterations = 1000;
        options.trustFolder = configHome.path() + QStringLiteral("/Ombrix/ca-certificates");
        server = std::make_unique<testkit::ServerThread>(options);
        if (!server->isRunning()) {
            std::fprintf(stderr, "the server did not start: %s\n", qPrintable(server->errorText()));
            return false;
        }
        needs.settings = UserLoginSettings(HostPort(QStringLiteral("localhost"), server->port()),
                                           QStringLiteral("alice"), QString::fromLatin1(Password));
        network.reset(Network::createImpl(&needs, nullptr));
        network->login();
        return testkit::sleepUntil([&] { return network->isLoggedIn(); }, 60000);
    }

    bool roundTrip()
    {
        bool answered = false;
        RequestWatcher *watcher = network->sendSystemTriggeredRequest(
            client_server_protocol::SetUserSessionDiagnosticSettingsRequest(
                client_server_protocol::Request::nextRequestId(), UserSessionDiagnosticSettings(true, false, false)));
        QObject::connect(watcher, &RequestWatcher::response,
                         [&](const client_server_protocol::Response &) { answered = true; });
        return testkit::sleepUntil([&] { return answered; }, 60000);
    }

    QTemporaryDir configHome;
    testkit::LoginNeeds needs;
    std::unique_ptr<testkit::ServerThread> server;
    std::unique_ptr<Network> network;
};

// The fixture, and the application before it, as function-local statics.
Fixture &staticFixture()
{
    static int argc = 1;
    static char name[] = "server_embedded_program";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Fixture instance;
    return instance;
}

bool use(Fixture &fixture)
{
    if (!fixture.start() || !fixture.roundTrip())
        return false;
    std::puts("answered");
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "exit") == 0) {
        // The server is left to the static destructors; the client network goes first,
        // as a program's client does: its threads would otherwise still work while Qt's
        // own statics go.
        const bool ok = use(staticFixture());
        staticFixture().network.reset();
        return ok ? 0 : 1;
    }
    if (argc != 2 || qstrcmp(argv[1], "main") != 0)
        return 2;
    QCoreApplication application(argc, argv);
    auto fixture = std::make_unique<Fixture>();
    const bool ok = use(*fixture);
    fixture.reset();
    return ok ? 0 : 1;
}
