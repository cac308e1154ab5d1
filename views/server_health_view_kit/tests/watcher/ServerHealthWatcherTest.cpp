/*
 * Drives the low disk space warning end to end: a client profile logs in to an in-process server
 * whose disk figures the test sets, its watcher asks for the server's health, and the response
 * opens a warning or not. Closing a warning stores the time of the next notice in the settings,
 * which decides about later responses. The server is shared by the whole suite and the fake clock
 * by the whole program, so SetUp sets the figures and the clock anew. Responses and the removal of
 * closed widgets need the event loop, hence the waits before the checks.
 */
#include "OmbrixServerHealthWatcher.h"
#include "impl/OmbrixServerHealthWatcherImpl.h"
#include "impl/OmbrixServerLowDiskSpaceWarningDialog.h"
#include "impl/RemindIntervalWidget.h"

#include "Network.h"
#include "OmbrixServerHealth.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "application_config/Profile.h"
#include "core/NetworkMessage.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "internationalization/Tr.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/WidgetClick.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QSettings>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace server_health_view_kit_impl;
namespace csp = client_server_protocol;

namespace {

constexpr qint64 Day = 86'400'000;
constexpr qint64 Week = 604'800'000;
constexpr qint64 GB = 1'000'000'000;
const QString InvalidTotalLine = QStringLiteral("OmbrixServerHealth::m_totalDiskSpaceInBytes is invalid: ");

// At file scope because fakeNow() is a plain function and cannot capture a fixture's state.
std::atomic<qint64> s_now{0};

qint64 fakeNow()
{
    return s_now.load();
}

// Searches the widgets of the whole application, so a warning is found whichever profile opened
// it. A closed dialog still counts until it is destroyed, so wait for warningsGone() before
// expecting an empty list.
QList<OmbrixServerLowDiskSpaceWarningDialog *> openWarnings()
{
    QList<OmbrixServerLowDiskSpaceWarningDialog *> dialogs;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *dialog = qobject_cast<OmbrixServerLowDiskSpaceWarningDialog *>(widget))
            dialogs.append(dialog);
    }
    return dialogs;
}

// Closed and gone, its tool widget too (which goes one event later than its content).
bool warningsGone()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        // Counts tool widgets of whatever content, so a test that leaves another one open would
        // wait here in vain.
        if (qobject_cast<OmbrixServerLowDiskSpaceWarningDialog *>(widget) || qobject_cast<ToolWidget *>(widget))
            return false;
    }
    return true;
}

// Compares the shown text exactly, so it depends on the display language the radio was made in.
// Null when no radio matches.
MCheckBox *radioWithText(RemindIntervalWidget *widget, const QString &text)
{
    for (MCheckBox *radio : widget->findChildren<MCheckBox *>()) {
        if (radio->text() == text)
            return radio;
    }
    return nullptr;
}

// One profile of the in-process server with its watcher, counting the health responses
// that reach its network.
struct WatchedProfile
{
    WatchedProfile(testkit::ServerFixture &server, const QString &userName, ApplicationConfig *config)
        : client(std::make_unique<testkit::ViewClientProfile>(server, userName, config))
    {
        watcher = OmbrixServerHealthWatcherImpl::instance(client->viewContext());
        QObject::connect(client->network(), &Network::networkMessage, &counter,
                         [this](const csp::NetworkMessage &message) {
                             if (message.type() == csp::NetworkMessageType::ServerHealthResponse)
                                 ++responses;
                         });
    }

    // The next-notice time in the settings file, read as a plain key path; -1 when none.
    qint64 storedNextNotice() const
    {
        QSettings settings;
        // The path is spelled out instead of taken from the watcher, so renaming the key or its
        // group, which would lose the times users have stored, makes the tests fail.
        const QString key = QStringLiteral("profile/") + client->profile()->profileName()
            + QStringLiteral("/UiPrefs/OmbrixServerHealthWatcher/Key_NextLowDiskNoticeInUtcMillis");
        return settings.contains(key) ? settings.value(key).toLongLong() : -1;
    }

    // QSettings::remove() on a group drops the keys below it as well, so the stored time goes with
    // it and the next low figure can warn again.
    void forgetNextNotice() const
    {
        QSettings settings;
        settings.remove(QStringLiteral("profile/") + client->profile()->profileName()
                        + QStringLiteral("/UiPrefs/OmbrixServerHealthWatcher"));
    }

    // Asks through the watcher, as at a login, and waits for the answer to be handled.
    bool askForHealth()
    {
        // The wait compares with the count from before the request, so answers to earlier requests
        // do not end it.
        const int before = responses;
        watcher->onUserLogin();
        const bool answered = testkit::waitUntil([&] { return responses > before; });
        // Gives work that the response may have queued a chance to run before the caller looks for
        // warnings.
        testkit::processEventsFor(20);
        return answered;
    }

    std::unique_ptr<testkit::ViewClientProfile> client;
    // Not owned: its parent is the client's view context, so it must not be used once the client
    // is gone.
    OmbrixServerHealthWatcherImpl *watcher = nullptr;
    // Context object of the connection whose lambda captures this. Being declared after the client
    // it is destroyed first, which cuts the connection before the network goes away.
    QObject counter;
    int responses = 0;
};

// The administrator's and alice's profiles on the in-process server; the watcher's wall
// clock stands still unless a test moves it.
class ServerHealthWatcherTest : public testkit::ConfigFixture
{
protected:
    // One server for all the tests, so its message counts run on from test to test. Compare with a
    // count taken at the start, not with zero.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        // Plenty free, whatever the machine's own disk holds.
        s_server->setDiskFigures(100 * GB, 50 * GB);
        // Tests move the clock forward, so it is set back here before each one.
        s_now = 1'800'000'000'000;
        OmbrixServerHealthWatcherImpl::setUtcSource(&fakeNow);
    }

    // Warnings keep a pointer to their profile's view context, so they are closed and awaited
    // while admin still exists. The time source and the display language are set on classes, not
    // on objects, and would otherwise leak into the next test.
    void TearDown() override
    {
        for (OmbrixServerLowDiskSpaceWarningDialog *dialog : openWarnings())
            dialog->close();
        EXPECT_TRUE(testkit::waitUntil(warningsGone));
        admin.reset();
        s_server->clearDiskFigures();
        OmbrixServerHealthWatcherImpl::setUtcSource(nullptr);
        Tr::setDisplayLanguage(Tr::English);
        ConfigFixture::TearDown();
    }

    // The login itself sets off a health request. Tests that go on to use askForHealth() first
    // wait until responses is 1, or the answer to the login could be taken for the answer to their
    // own request.
    void loginAdmin()
    {
        admin = std::make_unique<WatchedProfile>(*s_server, QString::fromLatin1(testkit::ServerFixture::AdministratorName),
                                                 config());
        ASSERT_TRUE(admin->client->loginAndWaitForFirstSync());
        // Shown, so that the warning's controls take clicks.
        admin->client->mainWindow()->show();
    }

    int healthRequestsAtServer() const
    {
        return s_server->receivedMessageCount(csp::NetworkMessageType::ServerHealthRequest);
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<WatchedProfile> admin;
};

testkit::ServerFixture *ServerHealthWatcherTest::s_server = nullptr;

// Requests are counted where they arrive at the server and responses where they reach the client,
// so a missing, doubled or unanswered request shows.
TEST_F(ServerHealthWatcherTest, AdministratorsAskAtEachLoginAndPlainUsersNever)
{
    const int atStart = healthRequestsAtServer();
    loginAdmin();
    EXPECT_EQ(OmbrixServerHealthWatcher::instance(admin->client->viewContext()), admin->watcher);
    EXPECT_EQ(admin->watcher->parent(), admin->client->viewContext());
    ASSERT_TRUE(testkit::waitUntil([&] { return admin->responses == 1; }));
    // A surplus request would take a moment to arrive; the pause lets it show up before the count
    // is taken as final.
    testkit::processEventsFor(200);
    EXPECT_EQ(healthRequestsAtServer(), atStart + 1);
    EXPECT_EQ(admin->responses, 1);

    // A logout asks nothing; the next login asks once more.
    admin->client->network()->logout();
    testkit::processEventsFor(200);
    EXPECT_EQ(healthRequestsAtServer(), atStart + 1);
    ASSERT_TRUE(admin->client->login());
    ASSERT_TRUE(testkit::waitUntil([&] { return admin->responses == 2; }));
    testkit::processEventsFor(200);
    EXPECT_EQ(healthRequestsAtServer(), atStart + 2);

    WatchedProfile alice(*s_server, QString::fromLatin1(testkit::ServerFixture::UserAlice), config());
    ASSERT_TRUE(alice.client->loginAndWaitForFirstSync());
    // Calls the login handler directly as well, so the unchanged count shows that the handler
    // itself holds back for a plain user, not merely that nothing called it.
    alice.watcher->onUserLogin();
    testkit::processEventsFor(200);
    EXPECT_EQ(healthRequestsAtServer(), atStart + 2);
    EXPECT_EQ(alice.responses, 0);
}

// The decision must be exact while the shown text is rounded. With 1000 GB in total, one byte
// above 150 GB is about 15.0000000001 percent: it would print as 15.0 but must not warn, whereas
// one byte below also prints as 15.0 and must.
TEST_F(ServerHealthWatcherTest, WarningFollowsTheExactFifteenPercentBoundary)
{
    struct Case
    {
        const char *name;
        qint64 totalBytes;
        qint64 freeBytes;
        const char *shownPercent; // null: no warning
        bool logsInvalidTotal;
    };
    // The cases at a total of 10^18 rule out shortcuts in the arithmetic. Free bytes times 100 is
    // 1.5 * 10^19, beyond the signed 64-bit limit of about 9.2 * 10^18, and a double cannot tell
    // 150'000'000'000'000'001 from its neighbour one byte lower. One of seven is 14.2857 percent,
    // shown as 14.3.
    const Case cases[] = {
        {"ten percent", 100 * GB, 10 * GB, "10.0", false},
        {"exactly fifteen", 100 * GB, 15 * GB, "15.0", false},
        {"fifteen point one", 1000, 151, nullptr, false},
        {"one byte above fifteen", 1000 * GB, 150 * GB + 1, nullptr, false},
        {"one byte below fifteen", 1000 * GB, 150 * GB - 1, "15.0", false},
        {"one of seven", 7, 1, "14.3", false},
        {"nothing free", 100 * GB, 0, "0.0", false},
        {"all free", 100 * GB, 100 * GB, nullptr, false},
        {"free beyond 64-bit percent", 1'000'000'000'000'000'000, 150'000'000'000'000'000, "15.0", false},
        {"one byte above at that size", 1'000'000'000'000'000'000, 150'000'000'000'000'001, nullptr, false},
        {"free space unknown", 100 * GB, -1, nullptr, false},
        {"no total", 0, 0, nullptr, true},
        {"negative total", -5, 0, nullptr, true},
    };
    loginAdmin();
    ASSERT_TRUE(testkit::waitUntil([&] { return admin->responses == 1; }));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Closing the previous case's warning stored a time one day ahead, and the clock stands
        // still here; without this the later cases could not warn.
        admin->forgetNextNotice();
        s_server->setDiskFigures(c.totalBytes, c.freeBytes);
        // Made anew for each case, so a line logged for an earlier total does not count.
        testkit::LogCapture log;
        ASSERT_TRUE(admin->askForHealth());
        const QList<OmbrixServerLowDiskSpaceWarningDialog *> shown = openWarnings();
        EXPECT_EQ(log.contains(InvalidTotalLine + QString::number(c.totalBytes)), c.logsInvalidTotal);
        // Together with the check above: an invalid total is logged with its own number, and a
        // valid one logs no such line with whatever number. Unknown free space is not an invalid
        // total.
        EXPECT_EQ(log.anyContains(InvalidTotalLine), c.logsInvalidTotal);
        if (!c.shownPercent) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        // Only "%1" is a place marker; the percent sign after it has no digit behind it and stays,
        // so "10.0" becomes "10.0%".
        EXPECT_TRUE(shown.at(0)->textLabel()->text().contains(
            QStringLiteral("<b>Disk space left: <nobr>%1%</nobr></b>").arg(QLatin1String(c.shownPercent))))
            << shown.at(0)->textLabel()->text().toStdString();
        // A warning left open would be raised by the next low case and keep this case's
        // percentage.
        shown.at(0)->close();
        EXPECT_TRUE(testkit::waitUntil(warningsGone));
    }
}

// Checks both sides of the stored time to the millisecond. After choosing a day, a response at
// 86'399'999 ms past the close stays quiet and one at 86'400'000 ms opens the warning again.
TEST_F(ServerHealthWatcherTest, RemindChoiceIsStoredAndKeepsTheWarningAwayUntilItsTime)
{
    enum class CloseBy { Button, Host };
    struct Case
    {
        const char *name;
        const char *choice; // null: the default
        CloseBy closeBy;
        qint64 interval;
    };
    const Case cases[] = {
        {"default by the button", nullptr, CloseBy::Button, Day},
        {"a week by the button", "Remind me in a week", CloseBy::Button, Week},
        {"a week by closing the host", "Remind me in a week", CloseBy::Host, Week},
        {"a day chosen back by closing the host", "Remind me in a day", CloseBy::Host, Day},
    };
    loginAdmin();
    ASSERT_TRUE(testkit::waitUntil([&] { return admin->responses == 1; }));
    s_server->setDiskFigures(100 * GB, 5 * GB);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        admin->forgetNextNotice();
        ASSERT_TRUE(admin->askForHealth());
        ASSERT_EQ(openWarnings().size(), 1);
        OmbrixServerLowDiskSpaceWarningDialog *dialog = openWarnings().at(0);
        if (c.choice) {
            // The week first, so that choosing the day back is a real change.
            MCheckBox *week = radioWithText(dialog->remindIntervalWidget(), QStringLiteral("Remind me in a week"));
            ASSERT_NE(week, nullptr);
            testkit::leftClick(week);
            MCheckBox *chosen = radioWithText(dialog->remindIntervalWidget(), QString::fromUtf8(c.choice));
            ASSERT_NE(chosen, nullptr);
            testkit::leftClick(chosen);
        }
        // The fake clock does not advance by itself, so this is exactly the time the watcher sees
        // during the close, and the stored time can be compared for equality.
        const qint64 closedAt = s_now;
        if (c.closeBy == CloseBy::Button) {
            testkit::leftClick(dialog->closeButton());
        } else {
            ToolWidget *tool = nullptr;
            // Climbs from the dialog through its parents to the tool widget that hosts it. Closing
            // that one must report the chosen interval just as the dialog's own button does.
            for (QWidget *w = dialog; w && !tool; w = w->parentWidget())
                tool = qobject_cast<ToolWidget *>(w);
            ASSERT_NE(tool, nullptr);
            tool->close();
        }
        ASSERT_TRUE(testkit::waitUntil(warningsGone));
        EXPECT_EQ(admin->storedNextNotice(), closedAt + c.interval);

        // Quiet until the stored time; shown again from it on.
        s_now += c.interval - 1;
        ASSERT_TRUE(admin->askForHealth());
        EXPECT_TRUE(openWarnings().isEmpty());
        s_now += 1;
        ASSERT_TRUE(admin->askForHealth());
        ASSERT_EQ(openWarnings().size(), 1);
        // This close stores yet another time, which the next case forgets. The clock is not set
        // back between cases; they work with differences only.
        openWarnings().at(0)->close();
        ASSERT_TRUE(testkit::waitUntil(warningsGone));
    }
}

TEST_F(ServerHealthWatcherTest, OpenWarningIsRaisedKeepingItsFirstPercentageAndRecordsOnce)
{
    loginAdmin();
    ASSERT_TRUE(testkit::waitUntil([&] { return admin->responses == 1; }));
    s_server->setDiskFigures(100 * GB, 10 * GB);
    ASSERT_TRUE(admin->askForHealth());
    s_server->setDiskFigures(100 * GB, 3 * GB);
    ASSERT_TRUE(admin->askForHealth());
    const QList<OmbrixServerLowDiskSpaceWarningDialog *> shown = openWarnings();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FLOAT_EQ(shown.at(0)->freeDiskSpaceInPercent(), 10.0f);
    EXPECT_TRUE(shown.at(0)->textLabel()->text().contains(QStringLiteral("<nobr>10.0%</nobr>")));

    // Both responses led to the one dialog; its close is recorded once.
    int stores = 0;
    QObject spy;
    QObject::connect(shown.at(0), &OmbrixServerLowDiskSpaceWarningDialog::isAboutToClose, &spy, [&] {
        // Runs after the watcher's slot, which was connected first.
        ++stores;
        EXPECT_EQ(admin->storedNextNotice(), s_now + Day);
    });
    // Moves the clock between opening and closing, as the interval counts from the close:
    // 1'800'000'000'005 plus a day gives 1'800'086'400'005.
    s_now += 5;
    shown.at(0)->close();
    // Checked without a wait: the signal is emitted within close().
    EXPECT_EQ(stores, 1);
    EXPECT_TRUE(testkit::waitUntil(warningsGone));
}

// Being an administrator decides who asks, not who is warned: alice sends no request, yet a
// response that reaches her network opens the warning.
TEST_F(ServerHealthWatcherTest, PlainUserIsWarnedOnlyByAResponseAskedForElsewhere)
{
    const int atStart = healthRequestsAtServer();
    WatchedProfile alice(*s_server, QString::fromLatin1(testkit::ServerFixture::UserAlice), config());
    ASSERT_TRUE(alice.client->loginAndWaitForFirstSync());
    testkit::processEventsFor(100);
    EXPECT_EQ(healthRequestsAtServer(), atStart);
    EXPECT_TRUE(openWarnings().isEmpty());

    // As when another view of the profile asked: the response arrives on the connection.
    const OmbrixServerHealth health(1, 2, 100 * GB, 12 * GB, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    // Emitted by hand on this thread, so the watcher handles it before emit returns and the
    // warning can be checked at once. 12 GB free of 100 GB gives 12.0.
    emit alice.client->network()->networkMessage(
        csp::ServerHealthResponse(7, health, QStringLiteral("1"), 1, 1, 1, 1, 1));
    ASSERT_EQ(openWarnings().size(), 1);
    EXPECT_TRUE(openWarnings().at(0)->textLabel()->text().contains(QStringLiteral("<nobr>12.0%</nobr>")));
}

TEST_F(ServerHealthWatcherTest, WarningTextKeepsItsFixedPartsAndPointInEveryLanguage)
{
    struct Case
    {
        Tr::LanguageId language;
        const char *opening;
    };
    const Case cases[] = {
        {Tr::English, "The server has limited disk space remaining."},
        {Tr::German, "Auf dem Server ist nur noch wenig Speicherplatz frei."},
        {Tr::French, "Il reste peu d"},
        {Tr::Vietnamese, "The server has limited disk space remaining."},
    };
    loginAdmin();
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.language));
        Tr::setDisplayLanguage(c.language);
        // Constructed directly, since popup() would raise an open warning with its old text. 100 /
        // 7 is 14.2857, which must read 14.3 with a point even in German and French, where numbers
        // are written with a comma.
        const OmbrixServerLowDiskSpaceWarningDialog dialog(admin->client->viewContext(), 100.0f / 7.0f);
        const QString text = dialog.createErrorText();
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.opening))) << text.toStdString();
        // The line with the percentage stays in English whatever the language; only the opening is
        // expected to change.
        EXPECT_TRUE(text.contains(QStringLiteral(":<br/><br/><b>Disk space left: <nobr>14.3%</nobr></b><br/><br/>")))
            << text.toStdString();
        EXPECT_EQ(dialog.textLabel()->text(), text);
        EXPECT_TRUE(dialog.textLabel()->wordWrap());
    }
    Tr::setDisplayLanguage(Tr::English);
    const OmbrixServerLowDiskSpaceWarningDialog dialog(admin->client->viewContext(), 1.0f);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Server Low Disk Space Warning"));
    EXPECT_EQ(dialog.closeButton()->text(), QStringLiteral("Close"));
    EXPECT_TRUE(dialog.textLabel()->text().endsWith(
        QStringLiteral("Contact your Ombrix server administrator to resolve this issue.")));
}

TEST_F(ServerHealthWatcherTest, RemindChoicesStartOnADayAndAreExclusive)
{
    RemindIntervalWidget widget;
    widget.show();
    // findChildren() returns the children in the order they were made, so index 0 is the day and
    // index 1 the week. The list is a snapshot and does not pick up radios added later.
    const QList<MCheckBox *> radios = widget.findChildren<MCheckBox *>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_EQ(radios.at(0)->text(), QStringLiteral("Remind me in a day"));
    EXPECT_EQ(radios.at(1)->text(), QStringLiteral("Remind me in a week"));
    EXPECT_EQ(radios.at(0)->property("RemindIntervalInMillis").toLongLong(), Day);
    EXPECT_EQ(radios.at(1)->property("RemindIntervalInMillis").toLongLong(), Week);
    EXPECT_TRUE(radios.at(0)->isChecked());
    EXPECT_FALSE(radios.at(1)->isChecked());
    EXPECT_EQ(widget.remindIntervalInMillis(), Day);

    testkit::leftClick(radios.at(1));
    EXPECT_FALSE(radios.at(0)->isChecked());
    EXPECT_EQ(widget.remindIntervalInMillis(), Week);

    // A choice added later starts unchecked and joins the group.
    widget.addRadio(QStringLiteral("An hour"), 3'600'000);
    MCheckBox *hour = radioWithText(&widget, QStringLiteral("An hour"));
    ASSERT_NE(hour, nullptr);
    // A widget added to the layout of a visible parent is shown only once the event loop runs, and
    // the click needs it visible.
    ASSERT_TRUE(testkit::waitUntil([&] { return hour->isVisible(); }));
    EXPECT_FALSE(hour->isChecked());
    EXPECT_EQ(widget.remindIntervalInMillis(), Week);
    testkit::leftClick(hour);
    EXPECT_EQ(widget.remindIntervalInMillis(), 3'600'000);
    EXPECT_EQ(widget.layout()->count(), 3);

    // A widget made empty gets its layout from its first choice, checked.
    QWidget bare;
    RemindIntervalWidget *empty = new RemindIntervalWidget(&bare);
    // Deleting the radios leaves the layout in place, which addRadio() then reuses. With no radio
    // left the interval falls back to a day, and the next one added counts as the first again and
    // starts checked.
    qDeleteAll(empty->findChildren<MCheckBox *>());
    EXPECT_EQ(empty->remindIntervalInMillis(), Day);
    empty->addRadio(QStringLiteral("A minute"), 60'000);
    EXPECT_EQ(empty->remindIntervalInMillis(), 60'000);
}

} // namespace
