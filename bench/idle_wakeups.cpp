// How often the idle client wakes its GUI thread, and whether it starts processes: the
// client at its login form and logged in to a local ombrix-server, against a bare
// QApplication with one window (the start-up benchmark's baseline program), all in the
// same run on a private X server and session bus. Each program settles, then its
// threads' context switches (voluntary and not, from /proc) are counted over a window
// while its child processes are sampled every 2 ms. Counters: gui_wakeups_per_s (the
// main thread), other_threads_wakeups_per_s (every other thread together),
// processes_started (children seen). The goal: the logged-in client wakes its GUI
// thread fewer than 10 times a second and starts no process.
#include "testkit/PrivateSessionBus.h"
#include "testkit/ProcessHome.h"
#include "testkit/XvfbServer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <csignal>

namespace {

constexpr int SettleMs = 3000;
constexpr int WindowMs = 8000;
constexpr int SampleIntervalMs = 2;
constexpr int LoginTimeoutMs = 60000;
const QString Password = QStringLiteral("IdleBench0123456789x");

struct Fixture
{
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<testkit::XvfbServer> xvfb = std::make_unique<testkit::XvfbServer>();
    std::unique_ptr<testkit::PrivateSessionBus> sessionBus = std::make_unique<testkit::PrivateSessionBus>();
    bool isReady = false;
};

// Null until the first benchmark asks for the setting.
Fixture *startedFixture = nullptr;

Fixture &fixture()
{
    static Fixture *f = [] {
        auto *result = new Fixture;
        startedFixture = result;
        static int argc = 1;
        static char name[] = "bench_idle_wakeups";
        static char *argv[] = {name, nullptr};
        result->app = std::make_unique<QCoreApplication>(argc, argv);
        result->isReady = result->xvfb->start(QStringLiteral("1600x1000x24")) && result->sessionBus->isRunning();
        return result;
    }();
    return *f;
}

// A fresh HOME with XDG folders for one program, on the run's X server and bus.
struct Home
{
    testkit::ProcessHome dir;

    QProcessEnvironment environment() const
    {
        return dir.environment(fixture().xvfb->display(), fixture().sessionBus->address());
    }
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().right(4000) : QByteArray();
}

void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(process.processId()), SIGTERM);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(30000);
    }
}

// Context switches of every thread of the process, by thread id.
QHash<qint64, qint64> contextSwitches(qint64 pid)
{
    QHash<qint64, qint64> switches;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        qint64 sum = 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                sum += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        switches.insert(tid.toLongLong(), sum);
    }
    return switches;
}

// The process's children now, by pid.
void collectChildren(qint64 pid, QSet<qint64> *seen)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(tid + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            if (const qint64 childPid = child.trimmed().toLongLong(); childPid > 0)
                seen->insert(childPid);
        }
    }
}

struct Measurement
{
    double guiPerSecond = 0;
    double otherThreadsPerSecond = 0;
    int processesStarted = 0;
};

// Lets the program settle, then counts over the window.
bool measure(const QProcess &process, Measurement *result)
{
    QThread::msleep(SettleMs);
    const qint64 pid = process.processId();
    QSet<qint64> childrenBefore;
    collectChildren(pid, &childrenBefore);
    const QHash<qint64, qint64> before = contextSwitches(pid);
    const auto start = std::chrono::steady_clock::now();
    QSet<qint64> children;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(WindowMs)) {
        collectChildren(pid, &children);
        QThread::msleep(SampleIntervalMs);
    }
    const QHash<qint64, qint64> after = contextSwitches(pid);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (process.state() != QProcess::Running || !before.contains(pid) || !after.contains(pid))
        return false;
    result->guiPerSecond = double(after.value(pid) - before.value(pid)) / seconds;
    qint64 others = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        if (it.key() != pid && before.contains(it.key()))
            others += it.value() - before.value(it.key());
    }
    result->otherThreadsPerSecond = double(others) / seconds;
    result->processesStarted = int((children - childrenBefore).size());
    return true;
}

void report(benchmark::State &state, const Measurement &m)
{
    state.SetIterationTime(WindowMs / 1000.0);
    state.counters["gui_wakeups_per_s"] = m.guiPerSecond;
    state.counters["other_threads_wakeups_per_s"] = m.otherThreadsPerSecond;
    state.counters["processes_started"] = m.processesStarted;
}

void runProgram(benchmark::State &state, const QString &program, const QStringList &arguments, const Home &home)
{
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(home.environment());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        Measurement m;
        const bool ok = process.waitForStarted(30000) && measure(process, &m);
        stop(process);
        if (!ok) {
            state.SkipWithError("the program did not run through the window");
            return;
        }
        report(state, m);
    }
}

void BM_BareWindow(benchmark::State &state)
{
    if (!fixture().isReady) {
        state.SkipWithError("no X server or no session bus");
        return;
    }
    Home home;
    runProgram(state, QStringLiteral(OMBRIX_BARE_WINDOW), {}, home);
}

void BM_ClientAtLoginForm(benchmark::State &state)
{
    if (!fixture().isReady) {
        state.SkipWithError("no X server or no session bus");
        return;
    }
    Home home;
    runProgram(state, QStringLiteral(OMBRIX_CLIENT), {}, home);
}

// The server on loopback with a fresh organisation; the client logs in through a login
// link, as tools/run-client.sh hands it one.
void BM_ClientLoggedIn(benchmark::State &state)
{
    if (!fixture().isReady) {
        state.SkipWithError("no X server or no session bus");
        return;
    }
    Home home;
    QDir().mkpath(home.dir.filePath(QStringLiteral("server")));
    QProcess server;
    QProcessEnvironment serverEnv = home.environment();
    serverEnv.insert(QStringLiteral("OMBRIX_SERVER_INITIAL_PASSWORD"), Password);
    server.setProcessEnvironment(serverEnv);
    server.start(QStringLiteral(OMBRIX_SERVER),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"),
                  home.dir.filePath(QStringLiteral("server"))});
    QByteArray serverOut;
    int port = 0;
    QDeadlineTimer deadline(LoginTimeoutMs);
    while (!port && !deadline.hasExpired() && server.state() != QProcess::NotRunning) {
        server.waitForReadyRead(100);
        serverOut += server.readAllStandardOutput();
        for (const QByteArray &line : serverOut.split('\n')) {
            if (line.startsWith("Listening on "))
                port = line.mid(line.lastIndexOf(':') + 1).trimmed().toInt();
        }
    }
    if (!port) {
        stop(server);
        state.SkipWithError("ombrix-server did not start");
        return;
    }
    for (auto _ : state) {
        QProcess client;
        client.setProcessEnvironment(home.environment());
        client.setStandardOutputFile(QProcess::nullDevice());
        client.setStandardErrorFile(home.dir.filePath(QStringLiteral("client.err")));
        client.start(QStringLiteral(OMBRIX_CLIENT),
                     {QStringLiteral("ombrix://command?action=login&host=localhost&port=%1&un=admin&pw=%2&profile=default")
                          .arg(port)
                          .arg(Password)});
        client.waitForStarted(30000);
        QByteArray serverErr;
        bool loggedIn = false;
        while (!loggedIn && !deadline.hasExpired() && client.state() != QProcess::NotRunning) {
            server.waitForReadyRead(100);
            server.readAllStandardOutput();
            serverErr += server.readAllStandardError();
            loggedIn = serverErr.contains("User \"admin\" logged in");
        }
        Measurement m;
        const bool ok = loggedIn && measure(client, &m);
        stop(client);
        if (!ok) {
            stop(server);
            std::fprintf(stderr, "client status %d, its output:\n%s\n", client.exitCode(),
                         readFile(home.dir.filePath(QStringLiteral("client.err"))).constData());
            state.SkipWithError(loggedIn ? "the client did not run through the window" : "the client did not log in");
            return;
        }
        report(state, m);
    }
    stop(server);
}

BENCHMARK(BM_BareWindow)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ClientAtLoginForm)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ClientLoggedIn)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// Prints the runs, then the client's GUI wake-ups over the bare window's and the goal.
class WakeupReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            std::string name = run.benchmark_name();
            name = name.substr(0, name.find('/'));
            for (const auto &[counter, value] : run.counters)
                m_counters[name][counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto gui = [this](const std::string &name) { return m_counters[name]["gui_wakeups_per_s"]; };
        const double bare = gui("BM_BareWindow");
        for (const char *name : {"BM_ClientAtLoginForm", "BM_ClientLoggedIn"}) {
            if (!m_counters.count(name) || !m_counters.count("BM_BareWindow"))
                continue;
            // The bare loop may not wake at all in the window: then the ratio has no value.
            if (bare > 0)
                std::printf("%s / bare window, GUI thread wake-ups a second: %.2f (%.1f vs %.1f)\n", name,
                            gui(name) / bare, gui(name), bare);
            else
                std::printf("%s / bare window, GUI thread wake-ups a second: %.1f vs %.1f\n", name, gui(name), bare);
        }
        if (m_counters.count("BM_ClientLoggedIn")) {
            const double processes = m_counters["BM_ClientLoggedIn"]["processes_started"];
            const bool met = gui("BM_ClientLoggedIn") < 10 && processes == 0;
            std::printf("goal (logged in: fewer than 10 GUI wake-ups a second, no process): %s\n",
                        met ? "met" : "NOT met");
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> m_counters;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    WakeupReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The X server and the bus this run started end with it.
    if (startedFixture) {
        startedFixture->xvfb.reset();
        startedFixture->sessionBus.reset();
    }
    return 0;
}
