/*
 * Tests how the screen saver's state is learned over D-Bus, by the blocking query in OsUtil and by
 * the asynchronous ScreenSaverObserver. The observer tests each get a private bus with a fake
 * screen saver, whose state, answers and presence they change while watching the observer's
 * signals; the blocking query uses the process-wide ScreenSaverBus instead. In the fixture the
 * saver has to be started before the helpers that count its calls, and the observer before those
 * that look at its children. Answers arrive through the event loop, so the tests wait on
 * conditions with a limit.
 */
#include "misc/OsUtil.h"
#include "misc/ScreenSaverObserver.h"
#include "ScreenSaverBus.h"
#include "testkit/FakeScreenSaver.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QTemporaryDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using testkit::FakeScreenSaver;

// Sets or unsets an environment variable for the scope.
class ScopedEnv
{
public:
    // The old value is taken in the initializers, before the body overwrites it. A null value
    // unsets the variable, while "" sets it to an empty string.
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
        // qgetenv() gives an empty array both for an unset and for an empty variable, so this flag
        // is needed to restore the right one.
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // The pointer is kept, not a copy, so the name has to outlive the object; string literals do.
    const char *m_name;
    bool m_wasSet;
    QByteArray m_old;
};

// A bus of the test's own with a screen saver on it, and a connection to it for the
// observer under test.
class ScreenSaverObserverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.isRunning()) << m_bus.errorString().toStdString();
        // Qt keeps connections by name for the whole process, so each test needs a name of its own
        // to avoid getting another test's connection.
        static std::atomic<int> counter{0};
        m_connectionName = QStringLiteral("screen-saver-observer-test-%1").arg(++counter);
        ASSERT_TRUE(connection().isConnected());
    }

    void TearDown() override
    {
        // The observer goes first, since it works on the connection that is closed next.
        m_observer.reset();
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    QDBusConnection connection()
    {
        // The first call opens the connection; later calls with the same name get the existing one
        // back.
        return QDBusConnection::connectToBus(m_bus.address(), m_connectionName);
    }

    FakeScreenSaver &startSaver(const FakeScreenSaver::Setup &setup)
    {
        m_saver = std::make_unique<FakeScreenSaver>(m_bus.address(), setup);
        // An ASSERT macro cannot be used here, because it returns without a value and this
        // function returns a reference.
        EXPECT_TRUE(m_saver->isRegistered());
        return *m_saver;
    }

    ScreenSaverObserver &startObserver()
    {
        m_observer = std::make_unique<ScreenSaverObserver>(connection());
        return *m_observer;
    }

    // The observer has asked for the state `calls` times and has the answer.
    bool waitForAnswers(int calls)
    {
        // The call count alone would be too early: it rises when the service receives the
        // question, while the reply may still be on its way. The pending watcher being gone shows
        // that the reply was dealt with.
        return QTest::qWaitFor(
            [&] { return m_saver->getActiveCalls() >= calls && !m_observer->findChild<QDBusPendingCallWatcher *>(); },
            10000);
    }

    QTimer *pollTimer() const { return m_observer->findChild<QTimer *>(); }

    // Declared before the saver and the observer, so that it is destroyed after them.
    testkit::PrivateSessionBus m_bus;
    QString m_connectionName;
    std::unique_ptr<FakeScreenSaver> m_saver;
    std::unique_ptr<ScreenSaverObserver> m_observer;
};

} // namespace

TEST(OsUtilTest, ServiceByDesktop)
{
    const struct
    {
        // Null leaves the variable unset and "" sets it empty. The first two cases rest on that
        // difference: an empty KDE_FULL_SESSION already selects the KDE service, even with "gnome"
        // as the session, and an empty DESKTOP_SESSION selects the GNOME one.
        const char *kde;
        const char *session;
        OsUtil::ScreenSaverService service;
    } cases[] = {
        {"", "gnome",
         {QStringLiteral("org.kde.screensaver"), QStringLiteral("/ScreenSaver"), QStringLiteral("org.freedesktop.ScreenSaver")}},
        {nullptr, "",
         {QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/ScreenSaver"), QStringLiteral("org.gnome.ScreenSaver")}},
        {nullptr, nullptr,
         {QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/ScreenSaver"),
          QStringLiteral("org.freedesktop.ScreenSaver")}},
    };
    for (const auto &c : cases) {
        // Both are restored at the end of each round, so no case sees the variables of the one
        // before.
        ScopedEnv kde("KDE_FULL_SESSION", c.kde);
        ScopedEnv session("DESKTOP_SESSION", c.session);
        EXPECT_TRUE(OsUtil::screenSaverService() == c.service) << c.service.service.toStdString();
    }
}

TEST(OsUtilTest, SessionBusFromTheEnvironmentOrTheRuntimeFolder)
{
    QTemporaryDir runtime;
    // The value is used in the constructor only, so a temporary byte array will do. Declared after
    // the folder, the variable is restored before the folder is removed.
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData());
    {
        // With the address unset, the answer depends on an entry named "bus" in the runtime
        // folder; a plain file is enough, as nothing connects to it here.
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
        EXPECT_FALSE(OsUtil::hasSessionBus());
        QFile socket(runtime.filePath(QStringLiteral("bus")));
        ASSERT_TRUE(socket.open(QIODevice::WriteOnly));
        EXPECT_TRUE(OsUtil::hasSessionBus());
    }
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    EXPECT_TRUE(OsUtil::hasSessionBus());
}

// The blocking question, on the process's session bus.
TEST(OsUtilTest, BlockingQueryReadsTheAnswer)
{
    ScreenSaverBus &bus = ScreenSaverBus::instance();
    ASSERT_TRUE(bus.isReady());
    bus.saver().setActive(true);
    EXPECT_TRUE(OsUtil::isScreenSaverRunning());
    bus.saver().setActive(false);
    EXPECT_FALSE(OsUtil::isScreenSaverRunning());

    testkit::LogCapture log;
    bus.saver().setAnswer(FakeScreenSaver::Answer::Error);
    // The saver is made active so that the false below can come from the error reply and not from
    // its state.
    bus.saver().setActive(true);
    EXPECT_FALSE(OsUtil::isScreenSaverRunning());
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Dbus process failed:")));
    // This saver is shared by the whole test process, so its answer mode and state are put back
    // for later tests.
    bus.saver().setAnswer(FakeScreenSaver::Answer::State);
    bus.saver().setActive(false);

    // An unconnected bus has no screen saver to ask.
    EXPECT_FALSE(OsUtil::isScreenSaverRunning(QDBusConnection(QStringLiteral("no such connection"))));
}

// A service that announces its changes is asked once, then followed: no polling, and no
// process (none could run: nothing is on PATH).
TEST_F(ScreenSaverObserverTest, FollowsTheAnnouncementsOfTheService)
{
    ScopedEnv path("PATH", "/nonexistent");
    FakeScreenSaver::Setup setup;
    setup.isActive = true;
    FakeScreenSaver &saver = startSaver(setup);
    ScreenSaverObserver &observer = startObserver();
    // The spies miss nothing by coming after construction: the event loop has not run since, so no
    // answer has been handled.
    QSignalSpy started(&observer, &ScreenSaverObserver::screenSaverStarted);
    QSignalSpy stopped(&observer, &ScreenSaverObserver::screenSaverStopped);
    // The first answer sets the state without a signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return observer.isScreenSaverRunning(); }, 10000));
    EXPECT_TRUE(observer.followsAnnouncements());
    EXPECT_EQ(started.size(), 0);
    EXPECT_FALSE(pollTimer()->isActive());

    saver.setActive(false);
    ASSERT_TRUE(stopped.wait(10000));
    EXPECT_FALSE(observer.isScreenSaverRunning());
    saver.setActive(true);
    ASSERT_TRUE(started.wait(10000));
    saver.setActive(true); // an announcement without a change
    // Messages from one sender keep their order, so once this stop arrives the repeated true
    // before it has been handled as well.
    saver.setActive(false);
    ASSERT_TRUE(stopped.wait(10000));
    // Four announcements were made, but the repeated true changes nothing: one start and two stops
    // remain.
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(stopped.size(), 2);
    EXPECT_EQ(saver.getActiveCalls(), 1);
    EXPECT_TRUE(observer.findChildren<QProcess *>().isEmpty());
}

// Where the signal is not offered, the state is asked once a second (the poll is
// triggered here rather than waited for); an error reply is logged and means "not running".
TEST_F(ScreenSaverObserverTest, AsksOnceASecondWhereTheServiceAnnouncesNothing)
{
    // Chosen to make the observer look for the GNOME service that the fake registers below, so
    // they have to be set before it is created.
    ScopedEnv kde("KDE_FULL_SESSION", nullptr);
    ScopedEnv session("DESKTOP_SESSION", "gnome");
    FakeScreenSaver::Setup setup;
    setup.service = QStringLiteral("org.gnome.ScreenSaver");
    setup.interface = QStringLiteral("org.gnome.ScreenSaver");
    setup.offersSignal = false;
    setup.isActive = true;
    FakeScreenSaver &saver = startSaver(setup);
    ScreenSaverObserver &observer = startObserver();
    QSignalSpy started(&observer, &ScreenSaverObserver::screenSaverStarted);
    QSignalSpy stopped(&observer, &ScreenSaverObserver::screenSaverStopped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return observer.isScreenSaverRunning(); }, 10000));
    EXPECT_FALSE(observer.followsAnnouncements());
    ASSERT_NE(pollTimer(), nullptr);
    EXPECT_TRUE(pollTimer()->isActive());
    EXPECT_EQ(pollTimer()->interval(), 1000);
    EXPECT_EQ(started.size(), 0);

    // Without the signal this change reaches the observer only through its next question.
    saver.setActive(false);
    const int calls = saver.getActiveCalls();
    ASSERT_TRUE(QMetaObject::invokeMethod(&observer, "checkScreenSaverRunning"));
    ASSERT_TRUE(stopped.wait(10000));
    EXPECT_EQ(saver.getActiveCalls(), calls + 1);

    saver.setActive(true);
    ASSERT_TRUE(QMetaObject::invokeMethod(&observer, "checkScreenSaverRunning"));
    ASSERT_TRUE(started.wait(10000));

    testkit::LogCapture log;
    // The saver is still active, so the stop that follows can come only from the error reply.
    saver.setAnswer(FakeScreenSaver::Answer::Error);
    ASSERT_TRUE(QMetaObject::invokeMethod(&observer, "checkScreenSaverRunning"));
    ASSERT_TRUE(stopped.wait(10000));
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Dbus process failed:")));
}

// An unanswered question never blocks; the last state holds until the time-out (on the
// green timers' clock), then counts as "not running"; one question at a time.
TEST_F(ScreenSaverObserverTest, UnansweredQuestionTimesOutAndKeepsTheLastStateMeanwhile)
{
    // The time-out runs on this clock, so the real waits below do not use it up.
    testkit::ManualGreenTimerClock clock;
    FakeScreenSaver::Setup setup;
    setup.offersSignal = false;
    setup.isActive = true;
    FakeScreenSaver &saver = startSaver(setup);
    ScreenSaverObserver &observer = startObserver();
    QSignalSpy stopped(&observer, &ScreenSaverObserver::screenSaverStopped);
    ASSERT_TRUE(QTest::qWaitFor([&] { return observer.isScreenSaverRunning(); }, 10000));
    // The state can already be set while the first watcher still exists; the next check would then
    // count as a further poll and ask nothing.
    ASSERT_TRUE(waitForAnswers(1));

    testkit::LogCapture log;
    saver.setAnswer(FakeScreenSaver::Answer::Hang);
    const int calls = saver.getActiveCalls();
    ASSERT_TRUE(QMetaObject::invokeMethod(&observer, "checkScreenSaverRunning"));
    // Waits until the service has the question, so that it is certainly open during the next
    // checks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver.getActiveCalls() == calls + 1; }, 10000));
    // Further polls while the question is open ask nothing.
    const QList<QDBusPendingCallWatcher *> open = observer.findChildren<QDBusPendingCallWatcher *>();
    ASSERT_EQ(open.size(), 1);
    ASSERT_TRUE(QMetaObject::invokeMethod(&observer, "checkScreenSaverRunning"));
    // The same watcher as before shows that the open question was neither replaced nor joined by a
    // second one.
    EXPECT_EQ(observer.findChildren<QDBusPendingCallWatcher *>(), open);
    EXPECT_EQ(saver.getActiveCalls(), calls + 1);
    EXPECT_TRUE(observer.isScreenSaverRunning());

    // The two steps bracket the limit: 100 ms short of it nothing happens, and at exactly
    // QueryTimeoutMs the question is given up.
    clock.advance(ScreenSaverObserver::QueryTimeoutMs - 100);
    EXPECT_EQ(stopped.size(), 0);
    clock.advance(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stopped.size() == 1; }, 10000));
    EXPECT_FALSE(observer.isScreenSaverRunning());
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Dbus process failed:")));

    // Questions resume afterwards.
    saver.setAnswer(FakeScreenSaver::Answer::State);
    // The time-out left the observer at "not running" while the saver stayed active, so the next
    // real answer is a change and gives a start signal.
    QSignalSpy started(&observer, &ScreenSaverObserver::screenSaverStarted);
    ASSERT_TRUE(QMetaObject::invokeMethod(&observer, "checkScreenSaverRunning"));
    ASSERT_TRUE(started.wait(10000));
}

// While the service is absent nothing is asked; it is asked when it appears, and its
// leaving stops the screen saver.
TEST_F(ScreenSaverObserverTest, FollowsTheServiceComingAndGoing)
{
    FakeScreenSaver::Setup setup;
    setup.isActive = true;
    FakeScreenSaver &saver = startSaver(setup);
    // The name is released before the observer exists, so that it starts with the service absent.
    ASSERT_TRUE(saver.unregisterService());
    ScreenSaverObserver &observer = startObserver();
    QSignalSpy started(&observer, &ScreenSaverObserver::screenSaverStarted);
    QSignalSpy stopped(&observer, &ScreenSaverObserver::screenSaverStopped);
    // Lets the observer's opening questions finish first; otherwise the zero calls below could
    // merely mean that it had not got that far.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !observer.findChild<QDBusPendingCallWatcher *>(); }, 10000));
    EXPECT_FALSE(observer.isScreenSaverRunning());
    EXPECT_FALSE(pollTimer()->isActive());
    EXPECT_EQ(saver.getActiveCalls(), 0);

    ASSERT_TRUE(saver.registerService());
    // Unlike the answer at start-up, this one is signalled as a start.
    ASSERT_TRUE(started.wait(10000));
    EXPECT_TRUE(observer.followsAnnouncements());
    ASSERT_TRUE(saver.unregisterService());
    // The saver was never switched off, so this stop comes from the service leaving the bus.
    ASSERT_TRUE(stopped.wait(10000));
    EXPECT_FALSE(pollTimer()->isActive());
}

// Without a bus the observer says "not running" and does nothing: no timer, no log.
TEST_F(ScreenSaverObserverTest, WithoutABusStaysQuiet)
{
    // Capturing starts before either observer is built, so that messages from their constructors
    // would be caught too.
    testkit::LogCapture log;
    // No connection was opened under this name, so Qt returns one that is not connected.
    ScreenSaverObserver observer{QDBusConnection(QStringLiteral("no such connection"))};
    {
        // Both variables have to be taken away, since either of them can point to a session bus.
        ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
        ScopedEnv runtimeDir("XDG_RUNTIME_DIR", "/nonexistent");
        ScreenSaverObserver sessionObserver;
        EXPECT_FALSE(sessionObserver.isScreenSaverRunning());
        // Null means that no timer was created at all, not just that it is stopped.
        EXPECT_EQ(sessionObserver.findChild<QTimer *>(), nullptr);
    }
    // Gives anything the constructors may have queued a chance to run before the final checks.
    QCoreApplication::processEvents();
    EXPECT_FALSE(observer.isScreenSaverRunning());
    EXPECT_EQ(observer.findChild<QTimer *>(), nullptr);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST_F(ScreenSaverObserverTest, ConstructionDoesNotWaitForTheFirstAnswer)
{
    FakeScreenSaver::Setup setup;
    setup.isActive = true;
    FakeScreenSaver &saver = startSaver(setup);
    // Set before the observer starts, so that its very first question stays open.
    saver.setAnswer(FakeScreenSaver::Answer::Hang);
    ScreenSaverObserver &observer = startObserver();
    ASSERT_TRUE(QTest::qWaitFor([&] { return saver.getActiveCalls() == 1; }, 10000));
    // The service has the question and its saver is active, so false here means that the observer
    // is still without an answer, not that it was told "not running".
    EXPECT_FALSE(observer.isScreenSaverRunning());
    // Destroying the observer with its question open is fine.
    m_observer.reset();
}
