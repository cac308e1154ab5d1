// Time and resident memory from starting the client to its first mapped top-level window
// on a private X server (xcb platform): on a fresh HOME, and with a profile of 10,000
// stored messages, against a program of the same libraries that shows an empty
// QMainWindow, in the same run. The window is seen through the root window's
// MapNotify events; the resident size is read at that moment (counter rss_MiB). The
// programs get a private session bus, as on a desktop.
#include "RatioReporter.h"

#include "AppContext.h"
#include "Engine.h"
#include "MainWidget.h"
#include "Model.h"
#include "NetworkFactory.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"

#include "testkit/PrivateSessionBus.h"
#include "testkit/ProcessHome.h"
#include "testkit/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <memory>
#include <poll.h>

namespace {

constexpr int StoredMessageCount = 10000;
constexpr int WindowTimeoutMs = 60000;

// The process-wide setting: the X server, the application object of this process and the
// profile with its stored messages. The private bus is this process's session bus too, so
// that nothing here starts a desktop bus of its own (with a keyring and an accessibility
// bus behind it) that would outlive the run.
struct Fixture
{
    std::unique_ptr<QApplication> app;
    std::unique_ptr<testkit::XvfbServer> xvfb = std::make_unique<testkit::XvfbServer>();
    std::unique_ptr<testkit::PrivateSessionBus> sessionBus = std::make_unique<testkit::PrivateSessionBus>();
    testkit::ProcessHome storedProfile;
    bool isReady = false;
};

// Fills the home's profile "default" with a database of stored messages, through the
// client's own main widget (offline: no login).
bool storeMessages(const testkit::ProcessHome &home)
{
    const QByteArray names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    const QProcessEnvironment env = home.environment(QString(), QString());
    QList<QByteArray> saved;
    for (const QByteArray &name : names) {
        saved.append(qgetenv(name.constData()));
        qputenv(name.constData(), env.value(QString::fromLatin1(name)).toLocal8Bit());
    }
    bool ok = false;
    {
        Config config(nullptr);
        Profile *profile = config.getOrCreateProfile(QStringLiteral("default"));
        LoginConfig login = LoginConfig::getFrom(profile);
        login.setOmbrixServerHost(QStringLiteral("localhost"));
        login.setOmbrixServerPort(1);
        login.setUserName(QStringLiteral("alice"));
        login.setAutoLoginEnabled(false);
        login.saveTo(profile);
        QMainWindow window;
        auto *appContext = new AppContext(&window);
        MainWidget *mainWidget =
            MainWidget::createImpl(profile, NetworkFactory::createNetwork(profile, nullptr), appContext, &window);
        if (mainWidget) {
            Engine *engine = mainWidget->viewContext()->model()->engine();
            const qint64 me = 7;
            const qint64 other = 8;
            engine->userEngine()->createUser(
                User(me, QStringLiteral("alice"), QString(), UserStatus::Active, false, UserProperties(), 1000, 1000));
            engine->userEngine()->createUser(
                User(other, QStringLiteral("bob"), QString(), UserStatus::Active, false, UserProperties(), 1000, 1000));
            const qint64 roomId = 10;
            engine->roomEngine()->createRoom(
                Room(roomId, RoomType::Public, QStringLiteral("General"), RoomProperties(), 1000, 1000),
                UserToRoomRelationSet(QList<UserToRoomRelation>{
                    UserToRoomRelation(me, roomId, UserToRoomRelationProperties()),
                    UserToRoomRelation(other, roomId, UserToRoomRelationProperties())}));
            for (int i = 0; i < StoredMessageCount; ++i) {
                engine->textMessageEngine()->createTextMessage(
                    TextMessage(100000 + i, i % 2 ? me : other, roomId, 0, TextMessageType::Regular,
                                TextMarkupType::TextPlain, QStringLiteral("Stored message number %1").arg(i),
                                TextMessageProperties(), 1000 + i, 1000 + i));
            }
            ok = true;
            delete mainWidget;
        }
        for (int i = 0; i < 5; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (int i = 0; i < 4; ++i)
        qputenv(names[i].constData(), saved.at(i));
    return ok;
}

// Null until the first benchmark asks for the setting.
Fixture *startedFixture = nullptr;

Fixture &fixture()
{
    static Fixture *f = [] {
        auto *result = new Fixture;
        result->sessionBus->exportAsSessionBus();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench_startup";
        static char *argv[] = {name, nullptr};
        QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
        QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
        result->app = std::make_unique<QApplication>(argc, argv);
        startedFixture = result;
        result->isReady =
            result->xvfb->start() && result->sessionBus->isRunning() && storeMessages(result->storedProfile);
        return result;
    }();
    return *f;
}

long residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// Seconds from the start of the program to its first mapped top-level window, and the
// resident size then; negative seconds when no window came.
double timeToFirstWindow(const QString &program, const testkit::ProcessHome &home, double *residentMiB)
{
    const QByteArray display = fixture().xvfb->display().toLocal8Bit();
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return -1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    QProcess process;
    process.setProcessEnvironment(home.environment(QString::fromLocal8Bit(display), fixture().sessionBus->address()));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(program, {});
    double seconds = -1;
    const int fd = xcb_get_file_descriptor(connection);
    while (seconds < 0) {
        const auto waited = std::chrono::steady_clock::now() - start;
        if (waited > std::chrono::milliseconds(WindowTimeoutMs))
            break;
        xcb_generic_event_t *event = xcb_poll_for_event(connection);
        if (!event) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 100);
            continue;
        }
        if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            if (!map->override_redirect) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                *residentMiB = residentKiB(process.processId()) / 1024.0;
            }
        }
        free(event);
    }
    xcb_disconnect(connection);
    if (process.state() != QProcess::NotRunning) {
        ::kill(pid_t(process.processId()), SIGTERM);
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished(30000);
        }
    }
    return seconds;
}

void runStartup(benchmark::State &state, const QString &program, bool isFreshHome)
{
    Fixture &f = fixture();
    if (!f.isReady) {
        state.SkipWithError("no X server or no stored profile");
        return;
    }
    double residentSum = 0;
    for (auto _ : state) {
        std::unique_ptr<testkit::ProcessHome> fresh;
        const testkit::ProcessHome *home = &f.storedProfile;
        if (isFreshHome) {
            fresh = std::make_unique<testkit::ProcessHome>();
            home = fresh.get();
        }
        double residentMiB = 0;
        const double seconds = timeToFirstWindow(program, *home, &residentMiB);
        if (seconds < 0) {
            state.SkipWithError("no window appeared");
            return;
        }
        state.SetIterationTime(seconds);
        residentSum += residentMiB;
    }
    state.counters["rss_MiB"] = benchmark::Counter(residentSum, benchmark::Counter::kAvgIterations);
}

void BM_BareMainWindow(benchmark::State &state)
{
    runStartup(state, QStringLiteral(OMBRIX_BARE_WINDOW), true);
}

void BM_ClientFreshHome(benchmark::State &state)
{
    runStartup(state, QStringLiteral(OMBRIX_CLIENT), true);
}

void BM_ClientStoredMessages(benchmark::State &state)
{
    runStartup(state, QStringLiteral(OMBRIX_CLIENT), false);
}

BENCHMARK(BM_BareMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientFreshHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientStoredMessages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    RatioReporter reporter({{"client on a fresh HOME / bare QMainWindow", "BM_ClientFreshHome/iterations:10/manual_time",
                             "BM_BareMainWindow/iterations:10/manual_time"},
                            {"client with 10,000 stored messages / bare QMainWindow",
                             "BM_ClientStoredMessages/iterations:10/manual_time",
                             "BM_BareMainWindow/iterations:10/manual_time"}});
    reporter.run(argc, argv);
    // The servers this run started end with it. The fixture's widgets and the client's
    // statics are not torn down: the figures are out.
    if (startedFixture) {
        startedFixture->xvfb.reset();
        startedFixture->sessionBus.reset();
    }
    std::fflush(stdout);
    std::_Exit(0);
}
