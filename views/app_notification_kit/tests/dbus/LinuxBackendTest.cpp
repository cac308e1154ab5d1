/*
 * Checks the Linux notification backend against a fake notification service on a private session
 * bus, and then the center that chooses between that backend and Qt popups. A test usually shows a
 * notification, waits until the calls have reached the service and been answered, and compares the
 * recorded calls, the captured log, the opened URLs and the number of popups. Popups live in a
 * process-wide manager and bus connections in a process-wide registry, so the fixture has to clear
 * both after a test. Environment variables are changed only through a guard that puts them back.
 */
#include "impl/AppNotificationCenterImpl.h"
#include "impl/_platforms/linux/LinuxAppNotificationBackend.h"
#include "impl/_platforms/linux/LinuxRuntimeInfo.h"
#include "impl/_platforms/qt/QtAppNotificationBackend.h"
#include "impl/_platforms/qt/QtAppNotificationManagerImpl.h"

#include "testkit/EventLoopWait.h"
#include "testkit/FakeNotificationService.h"
#include "testkit/LogCapture.h"
#include "testkit/PrivateSessionBus.h"
#include "testkit/UrlHandlerSpy.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

using namespace app_notification_kit_impl;
using testkit::FakeNotificationService;
using Answer = FakeNotificationService::NotifyAnswer;

namespace {

// Its scheme is the one the URL spies below are created for, so an opened link ends in the spy.
const QUrl RoomUrl(QStringLiteral("ombrix://command?action=Login&profile=work&room=12&message=34"));

// Counts the popups of the whole process, not those of one backend. A manager without an
// implementation object counts as having none.
int popupCount()
{
    QtAppNotificationManagerImpl *impl = QtAppNotificationManager::global().impl();
    return impl ? impl->notificationWidgetCount() : 0;
}

AppNotification makeNotification(const QString &title, const QString &subtitle, const QString &message, bool silent,
                                 const QUrl &url)
{
    return AppNotification(title, subtitle, message, silent, url);
}

// Sets an environment variable for a scope.
class ScopedEnv
{
public:
    // Only the pointer to the name is kept, so the name must outlive the object, as a string
    // literal does. The old value is read in the initializers, before the body overwrites it.
    ScopedEnv(const char *name, const QByteArray &value)
        : m_name(name)
        , m_wasSet(qEnvironmentVariableIsSet(name))
        , m_saved(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        // A variable that was not set is removed again rather than left empty, because code can
        // tell the two apart.
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_wasSet;
    QByteArray m_saved;
};

// The backend on a bus of the test's own with the fake service on it.
class LinuxBackendTest : public testing::Test
{
protected:
    // A failed assertion here skips the test body but TearDown() still runs, so that must cope
    // with a service and backend that were never made.
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning()) << bus.errorString().toStdString();
        service = std::make_unique<FakeNotificationService>(bus.address());
        ASSERT_TRUE(service->isRegistered());
        backend = makeBackend();
    }

    void TearDown() override
    {
        // The backend goes first, while its connection is still open. Qt keeps a named connection
        // in its registry until it is disconnected by name, hence the loop.
        backend.reset();
        for (const QString &name : std::as_const(connectionNames))
            QDBusConnection::disconnectFromBus(name);
        service.reset();
        // Popups left over would be counted by popupCount() in the next test.
        QtAppNotificationManager::global().deleteAllNotifications();
        testkit::processEventsFor(20);
    }

    std::unique_ptr<LinuxAppNotificationBackend> makeBackend()
    {
        // connectToBus() returns the existing connection when a name is already taken, so the
        // counter is static: names stay different across tests as well as within one.
        static std::atomic<int> counter{0};
        const QString name = QStringLiteral("backend-test-%1").arg(++counter);
        connectionNames.append(name);
        // The address and name are captured by value, so the factory can be called at any time
        // without reaching back into the fixture.
        const QString address = bus.address();
        return std::make_unique<LinuxAppNotificationBackend>(
            [address, name] { return QDBusConnection::connectToBus(address, name); });
    }

    // Shows the notification and waits until the service has answered all it was sent.
    bool showAndSettle(const AppNotification &notification, int expectedCalls)
    {
        // expectedCalls is the total since SetUp(), not the number for this notification, and it
        // counts retries. Both conditions are needed: a recorded call may still be waiting for its
        // answer to be handled, and nothing in flight alone does not prove that a call was made.
        backend->show(notification);
        return testkit::waitUntil([&] {
            return service->notifyCalls().size() >= expectedCalls && backend->notificationsInFlight() == 0;
        });
    }

    // The id the service gave the last notification.
    uint lastId() const { return service->notifyCalls().constLast().answeredId; }

    // Declared first and therefore destroyed last, after everything that talks over the bus.
    testkit::PrivateSessionBus bus;
    std::unique_ptr<FakeNotificationService> service;
    std::unique_ptr<LinuxAppNotificationBackend> backend;
    QStringList connectionNames;
};

// Actions are expected only when the service lists "actions" in exactly that case and the
// notification has a URL. The body is subtitle and message joined by a newline, with no newline
// when one of them is empty.
TEST_F(LinuxBackendTest, NotifyCarriesTheNotificationAsTheServiceCapabilitiesAllow)
{
    struct Case
    {
        const char *name;
        QStringList capabilities;
        QString title;
        QString subtitle;
        QString message;
        bool silent;
        QUrl url;
        QString body;
        QStringList actions;
        bool suppressSound;
    };
    // The list holds pairs of action key and visible label, so these two strings are one action.
    const QStringList actions{QStringLiteral("default"), QStringLiteral("Open")};
    // The markup case shows that only the body is escaped, and only for a service with
    // "body-markup": the summary still arrives as "<i>Room</i>".
    const QList<Case> cases{
        {"actions offered", {QStringLiteral("actions"), QStringLiteral("body")}, QStringLiteral("Room"), QString(),
         QStringLiteral("Hello"), false, RoomUrl, QStringLiteral("Hello"), actions, false},
        {"no capabilities, silent", {}, QStringLiteral("Room"), QStringLiteral("Sub"), QStringLiteral("Hello"), true,
         RoomUrl, QStringLiteral("Sub\nHello"), {}, true},
        {"no url", {QStringLiteral("actions")}, QStringLiteral("Room"), QStringLiteral("Sub"), QString(), false, QUrl(),
         QStringLiteral("Sub"), {}, false},
        {"case of the capability", {QStringLiteral("Actions")}, QStringLiteral("Room"), QString(), QString(), false,
         RoomUrl, QString(), {}, false},
        {"markup escaped", {QStringLiteral("actions"), QStringLiteral("body-markup")}, QStringLiteral("<i>Room</i>"),
         QStringLiteral("a < b"), QStringLiteral("<b>Ann</b> & \"Bob\""), false, RoomUrl,
         QStringLiteral("a &lt; b\n&lt;b&gt;Ann&lt;/b&gt; &amp; &quot;Bob&quot;"), actions, false},
    };
    // Both counters run over all the cases, since one backend and one service serve them all. The
    // expected pending counts are 1, 1, 1, 1 and 2: a notification sent without actions adds
    // nothing.
    int calls = 0;
    int activatable = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The capabilities change between notifications, so the second case passes only if the
        // answer given for the first is not reused.
        service->setCapabilities(c.capabilities);
        ASSERT_TRUE(showAndSettle(makeNotification(c.title, c.subtitle, c.message, c.silent, c.url), ++calls));
        const FakeNotificationService::NotifyCall call = service->notifyCalls().constLast();
        EXPECT_EQ(call.appName, QCoreApplication::applicationName());
        EXPECT_EQ(call.replacesId, 0u);
        EXPECT_EQ(call.appIcon, QString());
        EXPECT_EQ(call.summary, c.title);
        EXPECT_EQ(call.body, c.body);
        EXPECT_EQ(call.actions, c.actions);
        EXPECT_EQ(call.hints.contains(QStringLiteral("suppress-sound")), c.suppressSound);
        if (c.suppressSound)
            EXPECT_EQ(call.hints.value(QStringLiteral("suppress-sound")), QVariant(true));
        // The size check catches hints other than suppress-sound that a lookup by name would miss.
        EXPECT_EQ(call.hints.size(), c.suppressSound ? 1 : 0);
        EXPECT_EQ(call.expireTimeout, -1);
        if (!c.actions.isEmpty())
            ++activatable;
        EXPECT_EQ(backend->pendingNotificationCount(), activatable);
    }
    EXPECT_EQ(popupCount(), 0);
}

// The icon travels as a file path, so the file has to exist while the service reads it and may go
// only afterwards.
TEST_F(LinuxBackendTest, IconGoesAsATemporaryPngFileThatLivesUntilTheServiceAnswered)
{
    AppNotification n = makeNotification(QStringLiteral("Room"), QString(), QStringLiteral("Hi"), false, QUrl());
    QImage icon(20, 10, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    n.setIcon(icon);
    ASSERT_TRUE(showAndSettle(n, 1));
    const FakeNotificationService::NotifyCall call = service->notifyCalls().constFirst();
    EXPECT_TRUE(call.appIcon.startsWith(QDir::tempPath() + QStringLiteral("/ombrix-notification-")));
    EXPECT_TRUE(call.appIcon.endsWith(QStringLiteral(".png")));
    // The size is that of the source image, 20 by 10: unlike in the popup, the icon is not scaled
    // to a square.
    EXPECT_EQ(call.icon.size(), QSize(20, 10));
    EXPECT_EQ(call.icon.pixelColor(5, 5), QColor(Qt::blue));
    // Waits rather than checks at once, because the removal need not have happened by the time the
    // answer is counted.
    EXPECT_TRUE(testkit::waitUntil([&] { return !QFile::exists(call.appIcon); }));
}

// Silent plus a URL gives the first call both optional parts, a hint and actions. The refusal must
// lead to a second call with neither, which this answer mode accepts.
TEST_F(LinuxBackendTest, RefusedSilentNotificationIsRetriedWithoutActionsAndHints)
{
    testkit::LogCapture log;
    service->setNotifyAnswer(Answer::ErrorWithOptionalArgs);
    // Two calls are expected for one notification: the refused one and its retry.
    ASSERT_TRUE(showAndSettle(makeNotification(QStringLiteral("Room"), QString(), QStringLiteral("Hi"), true, RoomUrl), 2));
    const QList<FakeNotificationService::NotifyCall> calls = service->notifyCalls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_FALSE(calls.at(0).actions.isEmpty());
    EXPECT_TRUE(calls.at(0).hints.contains(QStringLiteral("suppress-sound")));
    EXPECT_TRUE(calls.at(1).actions.isEmpty());
    EXPECT_TRUE(calls.at(1).hints.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("[app_notification_kit_linux] Linux notification delivery failed: "
                                            "org.freedesktop.DBus.Error.InvalidArgs: The notification was refused")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("[app_notification_kit_linux] Retrying Linux notification without optional actions and hints.")));
    // Taken without actions: nothing to activate, and no popup.
    EXPECT_EQ(backend->pendingNotificationCount(), 0);
    EXPECT_EQ(popupCount(), 0);
}

// A retry is made only if there was something optional to leave out, here the hint of a silent
// notification, as there is no URL. With it an unusable answer costs two calls, without it one;
// either way one popup follows at the end.
TEST_F(LinuxBackendTest, AnswersWithoutAnIdMakeThePopupShowTheNotification)
{
    struct Case
    {
        Answer answer;
        bool withOptional;
        int calls;
        QString warning;
    };
    const QString unexpected =
        QStringLiteral("[app_notification_kit_linux] Linux notification delivery failed: unexpected D-Bus reply.");
    const QString refused = QStringLiteral("[app_notification_kit_linux] Linux notification delivery failed: "
                                           "org.freedesktop.DBus.Error.InvalidArgs: The notification was refused");
    const QList<Case> cases{{Answer::Error, true, 2, refused},        {Answer::Error, false, 1, refused},
                            {Answer::NoArguments, true, 2, unexpected}, {Answer::NoArguments, false, 1, unexpected},
                            {Answer::WrongType, false, 1, unexpected}};
    int calls = 0;
    for (const Case &c : cases) {
        // The trace number is the answer's enum value times ten, plus one for a case with optional
        // parts.
        SCOPED_TRACE(int(c.answer) * 10 + c.withOptional);
        testkit::LogCapture log;
        service->setNotifyAnswer(c.answer);
        // Popups of earlier cases are still there, so the increase is compared and not the total.
        const int popupsBefore = popupCount();
        // The running totals are 2, 3, 5, 6 and 7.
        calls += c.calls;
        ASSERT_TRUE(showAndSettle(
            makeNotification(QStringLiteral("Room"), QString(), QStringLiteral("Hi"), c.withOptional, QUrl()), calls));
        // showAndSettle() is content with more calls than expected; this check makes the number
        // exact.
        EXPECT_EQ(service->notifyCalls().size(), calls);
        EXPECT_TRUE(log.contains(c.warning));
        EXPECT_TRUE(log.contains(
            QStringLiteral("[app_notification_kit_linux] Showing notification through Qt fallback backend.")));
        EXPECT_EQ(popupCount(), popupsBefore + 1);
    }
}

TEST_F(LinuxBackendTest, WithoutABusThePopupShowsTheNotificationAndNoServiceIsReported)
{
    testkit::LogCapture log;
    // No socket exists at this path, so the factory returns a connection that is not connected.
    LinuxAppNotificationBackend offline(
        [] { return QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/ombrix-bus"), QStringLiteral("no-bus")); });
    offline.show(makeNotification(QStringLiteral("Room"), QString(), QStringLiteral("Hi"), true, RoomUrl));
    // Checked without running the event loop: with no bus the popup must appear before show()
    // returns, and the status callback below must also run inside the query.
    EXPECT_EQ(popupCount(), 1);
    EXPECT_TRUE(log.contains(
        QStringLiteral("[app_notification_kit_linux] Linux notification session D-Bus is not connected.")));
    // Only the beginning is compared, since what follows "os=" depends on the machine.
    EXPECT_TRUE(log.containsSubstring(
        QStringLiteral("[app_notification_kit_linux] Initializing Linux notification backend: session_dbus_connected=no; os=")));

    std::optional<SystemNotificationStatus> status;
    offline.querySystemNotificationStatus([&](SystemNotificationStatus s) { status = s; });
    EXPECT_EQ(status, SystemNotificationStatus::ServiceUnavailable);
    EXPECT_FALSE(offline.isNativeSupported());
    // This name was not made by makeBackend(), so TearDown() does not know it and it is released
    // here.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
    EXPECT_TRUE(service->notifyCalls().isEmpty());
}

// When the capabilities are unknown the backend does without actions but still delivers, so no
// popup is needed. The status query is stricter and reports the service as unavailable on the same
// failure.
TEST_F(LinuxBackendTest, FailedCapabilitiesCheckStillSendsTheNotificationWithoutActions)
{
    testkit::LogCapture log;
    service->setCapabilitiesFail(true);
    ASSERT_TRUE(showAndSettle(makeNotification(QStringLiteral("Room"), QString(), QStringLiteral("Hi"), false, RoomUrl), 1));
    EXPECT_TRUE(service->notifyCalls().constFirst().actions.isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("[app_notification_kit_linux] Linux notification capabilities check failed: "
                                            "org.freedesktop.DBus.Error.Failed: Capabilities are not available")));
    EXPECT_EQ(popupCount(), 0);

    std::optional<SystemNotificationStatus> status;
    backend->querySystemNotificationStatus([&](SystemNotificationStatus s) { status = s; });
    ASSERT_TRUE(testkit::waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, SystemNotificationStatus::ServiceUnavailable);
}

TEST_F(LinuxBackendTest, AnActionOpensTheUrlOnceAndAClosedNotificationOpensNothing)
{
    testkit::UrlHandlerSpy spy(QStringLiteral("ombrix"));
    ASSERT_TRUE(showAndSettle(makeNotification(QStringLiteral("A"), QString(), QStringLiteral("a"), false, RoomUrl), 1));
    const uint first = lastId();
    const QUrl secondUrl(QStringLiteral("ombrix://command?action=Login&room=99"));
    ASSERT_TRUE(showAndSettle(makeNotification(QStringLiteral("B"), QString(), QStringLiteral("b"), false, secondUrl), 2));
    const uint second = lastId();
    EXPECT_EQ(backend->pendingNotificationCount(), 2);

    // The action key is not compared: "anything" opens the URL just as "default" would.
    ASSERT_TRUE(service->emitActionInvoked(first, QStringLiteral("anything")));
    ASSERT_TRUE(testkit::waitUntil([&] { return !spy.urls().isEmpty(); }));
    // The first action has used up the entry, so this second one for the same id must open
    // nothing.
    ASSERT_TRUE(service->emitActionInvoked(first, QStringLiteral("default")));
    ASSERT_TRUE(service->emitNotificationClosed(second, 2));
    // The count reaches zero by two ways: the first entry went with its action, the second with
    // the closed signal. Only then is the action for the closed one sent.
    ASSERT_TRUE(testkit::waitUntil([&] { return backend->pendingNotificationCount() == 0; }));
    ASSERT_TRUE(service->emitActionInvoked(second, QStringLiteral("default")));
    ASSERT_TRUE(service->emitActionInvoked(12345, QStringLiteral("default")));
    // That nothing happens cannot be waited for, so events run for a fixed time before the list is
    // compared.
    testkit::processEventsFor(200);
    EXPECT_EQ(spy.urls(), QList<QUrl>{RoomUrl});
}

TEST_F(LinuxBackendTest, SignalsFromAnotherBusNameAreIgnored)
{
    testkit::UrlHandlerSpy spy(QStringLiteral("ombrix"));
    ASSERT_TRUE(showAndSettle(makeNotification(QStringLiteral("A"), QString(), QStringLiteral("a"), false, RoomUrl), 1));
    const uint id = lastId();

    // A second connection to the same bus has a unique name of its own. Its signals match the
    // service's in path, interface and member and differ only in the sender.
    QDBusConnection forger = QDBusConnection::connectToBus(bus.address(), QStringLiteral("forger"));
    ASSERT_TRUE(forger.isConnected());
    // An accepted NotificationClosed would show as a lower pending count, an accepted
    // ActionInvoked as an opened URL.
    for (const char *member : {"NotificationClosed", "ActionInvoked"}) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                         QStringLiteral("org.freedesktop.Notifications"),
                                                         QString::fromLatin1(member));
        // The arguments must have the types of the real signals, id with text or id with number;
        // otherwise they could be dropped for their signature and the test would prove nothing
        // about the sender.
        if (QByteArray(member) == "ActionInvoked")
            signal << id << QStringLiteral("default");
        else
            signal << id << uint(1);
        ASSERT_TRUE(forger.send(signal));
    }
    testkit::processEventsFor(300);
    EXPECT_TRUE(spy.urls().isEmpty());
    EXPECT_EQ(backend->pendingNotificationCount(), 1);
    QDBusConnection::disconnectFromBus(QStringLiteral("forger"));

    // The same id works when the service itself sends the signal, so the silence before was not
    // due to a missing subscription or a lost entry.
    ASSERT_TRUE(service->emitActionInvoked(id, QStringLiteral("default")));
    ASSERT_TRUE(testkit::waitUntil([&] { return spy.urls().size() == 1; }));
}

TEST_F(LinuxBackendTest, TheOldestActivatableNotificationIsForgottenBeyondTheBound)
{
    testkit::UrlHandlerSpy spy(QStringLiteral("ombrix"));
    // One more than the bound, so exactly one entry, the one for room 0, has to make way.
    const int count = LinuxAppNotificationBackend::MaxPendingNotifications + 1;
    QList<uint> ids;
    for (int i = 0; i < count; ++i) {
        const QUrl url(QStringLiteral("ombrix://command?action=Login&room=%1").arg(i));
        ASSERT_TRUE(showAndSettle(makeNotification(QStringLiteral("N"), QString(), QStringLiteral("n"), true, url), i + 1));
        ids.append(lastId());
    }
    EXPECT_EQ(backend->pendingNotificationCount(), LinuxAppNotificationBackend::MaxPendingNotifications);
    // The forgotten id is signalled first. If it still had an entry, its URL would be in the list
    // along with the last one, whose room number is count - 1.
    ASSERT_TRUE(service->emitActionInvoked(ids.constFirst(), QStringLiteral("default")));
    ASSERT_TRUE(service->emitActionInvoked(ids.constLast(), QStringLiteral("default")));
    ASSERT_TRUE(testkit::waitUntil([&] { return !spy.urls().isEmpty(); }));
    testkit::processEventsFor(100);
    EXPECT_EQ(spy.urls(), QList<QUrl>{QUrl(QStringLiteral("ombrix://command?action=Login&room=%1").arg(count - 1))});
}

TEST_F(LinuxBackendTest, StatusIsAvailableWhileTheServiceAnswers)
{
    std::optional<SystemNotificationStatus> status;
    int calls = 0;
    // The callback counts its runs, so that the total of 2 at the end proves one answer for each
    // query that had a callback.
    backend->querySystemNotificationStatus([&](SystemNotificationStatus s) {
        status = s;
        ++calls;
    });
    ASSERT_TRUE(testkit::waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, SystemNotificationStatus::ServiceAvailable);
    // An empty callback must be accepted; calling it unchecked would throw.
    backend->querySystemNotificationStatus({});

    // Removes the service while the bus keeps running, so the failure comes from the missing
    // service and not from a lost connection.
    service.reset();
    status.reset();
    backend->querySystemNotificationStatus([&](SystemNotificationStatus s) {
        status = s;
        ++calls;
    });
    ASSERT_TRUE(testkit::waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, SystemNotificationStatus::ServiceUnavailable);
    // Gives a late second answer time to arrive before the runs are counted.
    testkit::processEventsFor(100);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(backend->isNativeSupported());
}

TEST_F(LinuxBackendTest, SettingsProgramIsTheFirstOfTheDesktopsFoundOnThePath)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    // A failed assertion leaves only this lambda, not the test; the checks after the call then
    // fail for want of the program.
    const auto install = [&](const QString &program) {
        QFile file(bin.filePath(program));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes its arguments to a file named after itself plus ".ran". It manages
        // with the shell's own echo, as PATH holds nothing but the temporary directory.
        file.write(QByteArrayLiteral("#!/bin/sh\necho \"$@\" > \"$0.ran\"\n"));
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    // Replaces the whole PATH, so that settings programs installed on the machine cannot be found.
    ScopedEnv path("PATH", bin.path().toLocal8Bit());
    EXPECT_FALSE(backend->isSystemNotificationSettingsAvailable());
    EXPECT_FALSE(backend->openSystemNotificationSettings());

    struct Step
    {
        const char *install;
        const char *expected;
        const char *argument;
    };
    // The programs pile up in the directory, and each new one must win over those already there.
    // The steps therefore run from lowest to highest preference: with all four present
    // gnome-control-center is chosen.
    for (const Step step : {Step{"kcmshell5", "kcmshell5", "kcm_notifications"},
                            Step{"kcmshell6", "kcmshell6", "kcm_notifications"},
                            Step{"systemsettings", "systemsettings", "kcm_notifications"},
                            Step{"gnome-control-center", "gnome-control-center", "notifications"}}) {
        install(QString::fromLatin1(step.install));
        const auto command = LinuxAppNotificationBackend::notificationSettingsCommand();
        EXPECT_EQ(command.program, bin.filePath(QString::fromLatin1(step.expected)));
        EXPECT_EQ(command.arguments, QStringList{QString::fromLatin1(step.argument)});
        EXPECT_TRUE(backend->isSystemNotificationSettingsAvailable());
    }
    ASSERT_TRUE(backend->openSystemNotificationSettings());
    QFile ran(bin.filePath(QStringLiteral("gnome-control-center.ran")));
    // The shell creates the output file before echo writes to it, so existence alone would be too
    // early.
    ASSERT_TRUE(testkit::waitUntil([&] { return ran.exists() && ran.size() > 0; }));
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    EXPECT_EQ(ran.readAll().trimmed(), QByteArrayLiteral("notifications"));
}

TEST(LinuxRuntimeInfoTest, OsNameAndEnvironmentAsTheLogShowsThem)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *content;
        const char *expected;
    };
    // The cases fix the parsing rules: blanks around line and value are cut, only a pair of double
    // quotes is removed, the key must match in full, the first match wins, and a file without the
    // key gives "<unknown>".
    for (const Case c : {Case{"NAME=Debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
                              "Debian GNU/Linux 12 (bookworm)"},
                         Case{"  PRETTY_NAME= Plain Linux  \n", "Plain Linux"},
                         Case{"PRETTY_NAME='Single'\n", "'Single'"},
                         Case{"PRETTY_NAME=\"\n", "\""},
                         Case{"PRETTY_NAME_X=no\n=PRETTY_NAME\nNAME=x\n", "<unknown>"},
                         Case{"PRETTY_NAME=first\nPRETTY_NAME=second\n", "first"}}) {
        const QString path = dir.filePath(QStringLiteral("os-release"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        // Closing writes out the buffered text before osPrettyName() opens the same path.
        file.close();
        EXPECT_EQ(linux_runtime_info::osPrettyName(path), QString::fromUtf8(c.expected)) << c.content;
    }
    // A file that cannot be read is told apart from one without the name: "<unavailable>" against
    // "<unknown>".
    EXPECT_EQ(linux_runtime_info::osPrettyName(dir.filePath(QStringLiteral("missing"))), QStringLiteral("<unavailable>"));
    EXPECT_TRUE(linux_runtime_info::runtimeInfo(dir.filePath(QStringLiteral("missing")))
                    .startsWith(QStringLiteral("os=<unavailable>; xdg_current_desktop=")));

    // Display and bus address may appear in the log only as "<set>", never with their values; the
    // last two checks look for pieces of those values. A desktop variable that is set but empty
    // reads "<empty>".
    ScopedEnv display("DISPLAY", ":99");
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "");
    ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", "unix:path=/secret/place");
    const QString info = linux_runtime_info::runtimeInfo();
    EXPECT_TRUE(info.contains(QStringLiteral("; display=<set>;")));
    EXPECT_TRUE(info.contains(QStringLiteral("xdg_current_desktop=<empty>;")));
    EXPECT_TRUE(info.endsWith(QStringLiteral("; dbus_session_bus_address=<set>")));
    EXPECT_FALSE(info.contains(QStringLiteral(":99")));
    EXPECT_FALSE(info.contains(QStringLiteral("secret")));
}

// The center over the backend on the test's bus and the popups.
class NotificationCenterTest : public LinuxBackendTest
{
protected:
    void SetUp() override
    {
        // The base part has to come first, because makeBackend() needs the running bus. The center
        // gets a backend and connection of its own, apart from the fixture's backend member.
        LinuxBackendTest::SetUp();
        center = std::make_unique<AppNotificationCenterImpl>(std::unique_ptr<AppNotificationBackend>(makeBackend()),
                                                             std::make_unique<QtAppNotificationBackend>());
    }

    void TearDown() override
    {
        // The center owns a backend whose connection the base class closes, so it has to go before
        // that.
        center.reset();
        LinuxBackendTest::TearDown();
    }

    std::unique_ptr<AppNotificationCenterImpl> center;
};

TEST_F(NotificationCenterTest, ForcedPopupsAnswerForTheCenterWhateverTheDesktopOffers)
{
    QTemporaryDir bin;
    // With this program on PATH the native backend can offer settings, so the refusals below come
    // from the forced mode and not from a machine without settings.
    QFile program(bin.filePath(QStringLiteral("kcmshell5")));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    ScopedEnv path("PATH", bin.path().toLocal8Bit());

    testkit::LogCapture log;
    center->setForceQtBackendOnly(true);
    // Setting the same value again must not be logged again, hence the count of 1.
    center->setForceQtBackendOnly(true);
    EXPECT_EQ(log.messages().count(QStringLiteral("Force Qt notification backend: enabled")), 1);

    std::optional<SystemNotificationStatus> status;
    center->querySystemNotificationStatus([&](SystemNotificationStatus s) { status = s; });
    // Under the forced mode the answer comes inside the call; after it is switched off, the test
    // has to wait for the service.
    EXPECT_EQ(status, SystemNotificationStatus::ServiceUnavailable);
    center->querySystemNotificationStatus({});
    EXPECT_FALSE(center->isSystemNotificationSettingsAvailable());
    EXPECT_FALSE(center->openSystemNotificationSettings());
    center->show(makeNotification(QStringLiteral("Popup"), QString(), QStringLiteral("p"), true, QUrl()));
    EXPECT_EQ(popupCount(), 1);
    // Neither the status query nor show() may have asked the service anything while popups were
    // forced.
    EXPECT_EQ(service->capabilitiesCallCount(), 0);

    center->setForceQtBackendOnly(false);
    EXPECT_TRUE(log.contains(QStringLiteral("Force Qt notification backend: disabled")));
    EXPECT_TRUE(center->isSystemNotificationSettingsAvailable());
    status.reset();
    center->querySystemNotificationStatus([&](SystemNotificationStatus s) { status = s; });
    ASSERT_TRUE(testkit::waitUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, SystemNotificationStatus::ServiceAvailable);
    center->show(makeNotification(QStringLiteral("Native"), QString(), QStringLiteral("n"), true, QUrl()));
    ASSERT_TRUE(testkit::waitUntil([&] { return service->notifyCalls().size() == 1; }));
    // This is still the popup from the forced phase; the native notification has added none.
    EXPECT_EQ(popupCount(), 1);
    EXPECT_TRUE(center->registerApplication(QStringLiteral("Quillmarsh.Ombrix.OmbrixClient"), QUuid::createUuid()));
}

TEST_F(NotificationCenterTest, WithoutANativeBackendThePopupsAreUsed)
{
    // A center of its own without a native backend. The fixture's service is running all the same,
    // so its empty call list shows that the notification did not take that way.
    AppNotificationCenterImpl popupsOnly(nullptr, std::make_unique<QtAppNotificationBackend>());
    popupsOnly.show(makeNotification(QStringLiteral("Popup"), QString(), QStringLiteral("p"), true, QUrl()));
    EXPECT_EQ(popupCount(), 1);
    std::optional<SystemNotificationStatus> status;
    popupsOnly.querySystemNotificationStatus([&](SystemNotificationStatus s) { status = s; });
    EXPECT_EQ(status, SystemNotificationStatus::ServiceUnavailable);
    EXPECT_TRUE(service->notifyCalls().isEmpty());
}

} // namespace
