#include "misc/OsUtil.h"
#include "misc/ScreenSaverObserver.h"
#include "QdbusStub.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

#include <csignal>
#include <sys/types.h>

namespace {

bool isProcessAlive(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == 0;
}

// The pids of the observer's queries still running. The stub is shared with the
// process-wide observer, when an earlier test made it, so its calls are not all ours.
QList<qint64> runningQueries(const ScreenSaverObserver &observer)
{
    QList<qint64> pids;
    for (const QProcess *query : observer.findChildren<QProcess *>()) {
        if (query->state() != QProcess::NotRunning)
            pids.append(query->processId());
    }
    return pids;
}

// The pid of the observer's one running query once that query hangs in the stub, else 0.
qint64 hangingQuery(const ScreenSaverObserver &observer, const QdbusStub &stub)
{
    const QList<qint64> running = runningQueries(observer);
    return running.size() == 1 && stub.hangingPids().contains(running.first()) ? running.first() : 0;
}

// Sets or unsets an environment variable for the scope.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const char *value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

} // namespace

TEST(OsUtilTest, QdbusFoundFirstOnPathWins)
{
    QdbusStub &stub = QdbusStub::instance();
    EXPECT_EQ(OsUtil::qdbusProgram(), stub.program());
    {
        ScopedEnv path("PATH", "/nonexistent");
        const QString fallback = OsUtil::qdbusProgram();
        if (QFileInfo::exists(QStringLiteral("/usr/lib/qt6/bin/qdbus")))
            EXPECT_TRUE(QFileInfo(fallback).isExecutable()) << fallback.toStdString();
        else
            EXPECT_EQ(fallback, QStringLiteral("qdbus"));
    }
}

TEST(OsUtilTest, QueryArgumentsByDesktop)
{
    {
        ScopedEnv kde("KDE_FULL_SESSION", "");
        ScopedEnv session("DESKTOP_SESSION", "gnome");
        EXPECT_EQ(OsUtil::screenSaverQueryArguments(),
                  QStringList({QStringLiteral("org.kde.screensaver"), QStringLiteral("/ScreenSaver"),
                               QStringLiteral("org.freedesktop.ScreenSaver.GetActive")}));
    }
    {
        ScopedEnv kde("KDE_FULL_SESSION", nullptr);
        ScopedEnv session("DESKTOP_SESSION", "");
        EXPECT_EQ(OsUtil::screenSaverQueryArguments(),
                  QStringList({QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/ScreenSaver"),
                               QStringLiteral("org.gnome.ScreenSaver.GetActive")}));
    }
    {
        ScopedEnv kde("KDE_FULL_SESSION", nullptr);
        ScopedEnv session("DESKTOP_SESSION", nullptr);
        EXPECT_EQ(OsUtil::screenSaverQueryArguments(),
                  QStringList({QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
                               QStringLiteral("org.freedesktop.ScreenSaver.GetActive")}));
    }
    EXPECT_TRUE(OsUtil::isScreenSaverActiveReply("true\n"));
    EXPECT_TRUE(OsUtil::isScreenSaverActiveReply("  true "));
    EXPECT_FALSE(OsUtil::isScreenSaverActiveReply("True\n"));
    EXPECT_FALSE(OsUtil::isScreenSaverActiveReply("1\n"));
    EXPECT_FALSE(OsUtil::isScreenSaverActiveReply(""));
}

// The blocking query: "true" alone means running; a crash is logged and means not running.
TEST(OsUtilTest, BlockingQueryReadsTheAnswer)
{
    QdbusStub &stub = QdbusStub::instance();
    stub.clear();
    ScopedEnv kde("KDE_FULL_SESSION", nullptr);
    ScopedEnv session("DESKTOP_SESSION", "plasma");
    const struct
    {
        const char *mode;
        bool running;
    } cases[] = {{"true", true}, {"True", false}, {"1", false}, {"", false}, {"false", false}};
    for (const auto &c : cases) {
        stub.setMode(QString::fromLatin1(c.mode));
        EXPECT_EQ(OsUtil::isScreenSaverRunning(), c.running) << c.mode;
    }
    // (A process-wide observer of an earlier test may add calls of its own.)
    EXPECT_TRUE(stub.calls().contains(
        QStringLiteral("org.gnome.ScreenSaver /ScreenSaver org.gnome.ScreenSaver.GetActive")));

    testkit::LogCapture log;
    stub.setMode(QStringLiteral("crash"));
    EXPECT_FALSE(OsUtil::isScreenSaverRunning());
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Dbus process exited with error:")));
    stub.setMode(QStringLiteral("false"));
}

TEST(ScreenSaverObserverTest, AnswersAndSignals)
{
    QdbusStub &stub = QdbusStub::instance();
    stub.clear();
    stub.setMode(QStringLiteral("true"));
    ScopedEnv kde("KDE_FULL_SESSION", nullptr);
    ScopedEnv session("DESKTOP_SESSION", nullptr);

    ScreenSaverObserver observer;
    QSignalSpy started(&observer, &ScreenSaverObserver::screenSaverStarted);
    QSignalSpy stopped(&observer, &ScreenSaverObserver::screenSaverStopped);
    // The first answer sets the state without a signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return observer.isScreenSaverRunning(); }, 5000));
    EXPECT_EQ(started.size(), 0);
    EXPECT_EQ(stub.calls().value(0), QStringLiteral("org.freedesktop.ScreenSaver /ScreenSaver "
                                                    "org.freedesktop.ScreenSaver.GetActive"));

    stub.setMode(QStringLiteral("True"));
    ASSERT_TRUE(stopped.wait(5000));
    EXPECT_FALSE(observer.isScreenSaverRunning());

    stub.setMode(QStringLiteral("true"));
    ASSERT_TRUE(started.wait(5000));
    stub.setMode(QStringLiteral("1"));
    ASSERT_TRUE(stopped.wait(5000));
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(stopped.size(), 2);

    // A crashing query counts as "not running".
    stub.setMode(QStringLiteral("true"));
    ASSERT_TRUE(started.wait(5000));
    testkit::LogCapture log;
    stub.setMode(QStringLiteral("crash"));
    ASSERT_TRUE(stopped.wait(5000));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Dbus process exited with error:")));
}

TEST(ScreenSaverObserverTest, HangingQueryNeverBlocksAndKeepsTheLastState)
{
    // The query time-out runs on this clock: it passes only when the test says so, however
    // slowly a loaded machine starts the stub.
    testkit::ManualGreenTimerClock clock;
    QdbusStub &stub = QdbusStub::instance();
    stub.setMode(QStringLiteral("true"));
    ScreenSaverObserver observer;
    QSignalSpy stopped(&observer, &ScreenSaverObserver::screenSaverStopped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return observer.isScreenSaverRunning(); }, 5000));
    // The once-a-second poll, the observer's one QTimer.
    QTimer *poll = observer.findChild<QTimer *>();
    ASSERT_NE(poll, nullptr);
    int polls = 0;
    QObject::connect(poll, &QTimer::timeout, &observer, [&] { ++polls; });

    testkit::LogCapture log;
    stub.clear();
    stub.setMode(QStringLiteral("hang"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hangingQuery(observer, stub) != 0; }, 10000));
    const qint64 pid = hangingQuery(observer, stub);

    // The event loop keeps running while the query hangs: other timers fire and the poll
    // comes twice more; no second query starts, and the last known state holds.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    const int pollsWhenHanging = polls;
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 5 && polls >= pollsWhenHanging + 2; }, 20000));
    EXPECT_TRUE(isProcessAlive(pid));
    EXPECT_EQ(runningQueries(observer), QList<qint64>{pid});
    EXPECT_TRUE(observer.isScreenSaverRunning());
    EXPECT_EQ(stopped.size(), 0);

    // Just short of the time-out the query still runs.
    clock.advance(ScreenSaverObserver::QueryTimeoutMs - 100);
    EXPECT_TRUE(isProcessAlive(pid));
    EXPECT_EQ(stopped.size(), 0);

    // After the time-out the query is ended and counts as "not running".
    clock.advance(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.size() == 1; }, 5000));
    EXPECT_FALSE(observer.isScreenSaverRunning());
    EXPECT_TRUE(log.contains(QStringLiteral("Dbus process failed: \"Process operation timed out\"")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isProcessAlive(pid); }, 10000));
    EXPECT_FALSE(runningQueries(observer).contains(pid));

    // Queries resume afterwards.
    stub.setMode(QStringLiteral("true"));
    QSignalSpy started(&observer, &ScreenSaverObserver::screenSaverStarted);
    ASSERT_TRUE(started.wait(10000));
}

TEST(ScreenSaverObserverTest, ConstructionDoesNotWaitForTheFirstAnswer)
{
    QdbusStub &stub = QdbusStub::instance();
    stub.clear();
    stub.setMode(QStringLiteral("hang"));
    std::unique_ptr<ScreenSaverObserver> observer = std::make_unique<ScreenSaverObserver>();
    // The stub was started by the constructor and is still running: the constructor
    // returned without waiting for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hangingQuery(*observer, stub) != 0; }, 10000));
    const qint64 pid = hangingQuery(*observer, stub);
    EXPECT_TRUE(isProcessAlive(pid));
    EXPECT_FALSE(observer->isScreenSaverRunning());
    // Destroying the observer ends its query.
    observer.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isProcessAlive(pid); }, 5000));
    stub.setMode(QStringLiteral("false"));
}
