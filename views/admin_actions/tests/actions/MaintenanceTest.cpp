/*
 * Drives the administration actions and their windows against an in-process server and checks both
 * ends: what the widgets show, and what the server received, deleted or announced. Answers come
 * asynchronously, so a check that depends on one is wrapped in eventually(), and plain checks
 * follow only where an earlier wait has already covered them. Message and toast counts are
 * compared with a baseline taken just before the step under test. The tests of the HTML builders
 * need no window and compare strings directly.
 */
#include "AdminActionsFixture.h"

#include "AdminActions.h"
#include "InteractiveConfirmationBox.h"
#include "ServerInfo.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "diagnostics/server_health/ServerHealthRequest.h"
#include "diagnostics/server_crash_reports/ServerCrashReportsRequest.h"
#include "impl/ResetServerIdDialog.h"
#include "impl/ServerCrashReportsWidget.h"
#include "impl/ServerHealthDialog.h"
#include "widgets/button/MButton.h"
#include "widgets/mmenu/MMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextBrowser>

namespace {

namespace csp = client_server_protocol;
using namespace admin_actions_impl;
using MaintenanceTest = AdminActionsFixture;
using Type = csp::NetworkMessageType;

// The first test compares the size of this list with the literal 10, so an action added here needs
// that number changed too.
QList<QAction *> allActions(AdminActions *set)
{
    return {set->showServerCrashReportsAction(), set->simulateServerCrashAction(), set->clearCacheInRamOnServerAction(),
            set->showServerHealthAction(),       set->directoryServerOptionsAction(), set->pushNotificationOptionsAction(),
            set->smtpServerOptionsAction(),      set->userSelfRegistrationOptionsAction(), set->webClientOptionsAction(),
            set->resetServerIdAction()};
}

// An action counts only when it is both visible and enabled. A result of 0 therefore still allows
// actions that are visible but disabled.
int visibleCount(AdminActions *set)
{
    int count = 0;
    for (QAction *action : allActions(set))
        count += action->isVisible() && action->isEnabled() ? 1 : 0;
    return count;
}

TEST_F(MaintenanceTest, OneSetPerViewContextWhoseActionsFollowTheRoleLive)
{
    AdminActions *adminSet = AdminActions::instance(context(QStringLiteral("admin")));
    EXPECT_EQ(AdminActions::instance(context(QStringLiteral("admin"))), adminSet);
    AdminActions *bobSet = AdminActions::instance(context(QStringLiteral("bob")));
    EXPECT_NE(bobSet, adminSet);
    // The set is a QObject child of its context, so it is deleted with the context and nobody else
    // may delete it.
    EXPECT_EQ(bobSet->parent(), context(QStringLiteral("bob")));

    EXPECT_TRUE(eventually([&] { return visibleCount(adminSet) == 10; }));
    EXPECT_TRUE(eventually([&] { return visibleCount(bobSet) == 0; }));
    // A count of 0 would also accept disabled but visible actions, so each one is checked for
    // being hidden.
    for (QAction *action : allActions(bobSet))
        EXPECT_FALSE(action->isVisible()) << action->objectName().toStdString();

    // setAdmin only sends the request. The new role reaches bob's profile later, which is why both
    // role changes are followed by a wait.
    setAdmin(QStringLiteral("bob"), true);
    EXPECT_TRUE(eventually([&] { return visibleCount(bobSet) == 10; }));
    setAdmin(QStringLiteral("bob"), false);
    EXPECT_TRUE(eventually([&] { return visibleCount(bobSet) == 0; }));
}

TEST_F(MaintenanceTest, ClearCacheToastsOnTheAnswerAndTheCrashMenuSendsBothThreadTypes)
{
    ViewContext *ctx = context(QStringLiteral("admin"));
    AdminActions *set = AdminActions::instance(ctx);
    QWidget *mainWindow = profile(QStringLiteral("admin"))->mainWindow();
    // A disabled QAction ignores trigger(), so the test has to wait until the role has enabled it.
    ASSERT_TRUE(eventually([&] { return set->clearCacheInRamOnServerAction()->isEnabled(); }));

    const int toastsBefore = toastCount(mainWindow);
    const int clearsBefore = received(Type::ClearStorageCacheRequest);
    set->clearCacheInRamOnServerAction()->trigger();
    // The toast is expected on the server's answer, so once it shows, the request has been counted
    // and the next check needs no wait.
    EXPECT_TRUE(eventually([&] { return toastCount(mainWindow) == toastsBefore + 1; }));
    EXPECT_EQ(received(Type::ClearStorageCacheRequest), clearsBefore + 1);

    // Each row sends one request; this server refuses simulated crashes.
    struct Row
    {
        const char *text;
        // Counted from crashesBefore over the whole loop, not per row: the second row expects
        // crashesBefore + 2.
        int crashesAfter;
    };
    const int crashesBefore = received(Type::SimulateServerCrashRequest);
    for (const Row &row : {Row{"Simulate Crash in Main Thread", 1}, Row{"Simulate Crash in Worker Thread", 2}}) {
        SCOPED_TRACE(row.text);
        set->simulateServerCrashAction()->trigger();
        MMenu *menu = nullptr;
        ASSERT_TRUE(eventually([&] {
            menu = QApplication::activeWindow() ? nullptr : nullptr;
            // The open menu is found by its object name among all widgets of the process, so that
            // name must stay in step with the menu's.
            for (QWidget *widget : QApplication::allWidgets()) {
                if (widget->objectName() == QLatin1String("simulateServerCrashMenu"))
                    menu = qobject_cast<MMenu *>(widget);
            }
            return menu != nullptr;
        }));
        QAction *rowAction = nullptr;
        // The entry is picked by its visible text. A changed label leaves rowAction null and stops
        // the test at the assertion.
        for (QAction *action : menu->findChildren<QAction *>()) {
            if (action->text() == QLatin1String(row.text))
                rowAction = action;
        }
        ASSERT_TRUE(rowAction);
        rowAction->trigger();
        EXPECT_TRUE(eventually([&] { return received(Type::SimulateServerCrashRequest) == crashesBefore + row.crashesAfter; }));
        EXPECT_TRUE(driver(QStringLiteral("admin")).waitForResponseError().contains(QStringLiteral("simulated crashes")));
        // The old menu must be gone before the next round, or the search by name could find it
        // instead of the new one.
        EXPECT_TRUE(eventually([&] {
            for (QWidget *widget : QApplication::allWidgets()) {
                if (widget->objectName() == QLatin1String("simulateServerCrashMenu"))
                    return false;
            }
            return true;
        }));
    }
    EXPECT_TRUE(server->isRunning());
}

TEST_F(MaintenanceTest, ResetServerIdClosesWithAToastAndTheNextHandshakeAnnouncesTheNewId)
{
    ViewContext *ctx = context(QStringLiteral("admin"));
    AdminActions *set = AdminActions::instance(ctx);
    ASSERT_TRUE(eventually([&] { return set->resetServerIdAction()->isEnabled(); }));
    const QByteArray oldId = ctx->network()->serverInfo().serverId();
    // An empty old id would make the later comparisons of size and value say nothing.
    ASSERT_FALSE(oldId.isEmpty());

    set->resetServerIdAction()->trigger();
    auto *dialog = waitForWindow<ResetServerIdDialog>(QStringLiteral("admin"), QStringLiteral("ResetServerIdDialog"));
    ASSERT_TRUE(dialog);
    set->resetServerIdAction()->trigger(); // raises the open one
    EXPECT_EQ(window<ResetServerIdDialog>(QStringLiteral("admin"), QStringLiteral("ResetServerIdDialog")), dialog);
    const LoginConfig &login = LoginConfig::getFrom(ctx->profile());
    // The id is shown as hex, two digits a byte, so the bytes 0x0a 0xff would read 0aff. The line
    // breaks are CR LF and are compared exactly.
    const QString expected = QStringLiteral("Server Host: %1, Port: %2\r\nServer Id: %3\r\n\r\n")
                                 .arg(login.ombrixServerHost())
                                 .arg(login.ombrixServerPort())
                                 .arg(QString::fromLatin1(oldId.toHex()))
        + ResetServerIdDialog::explanationText();
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("serverInfoLabel"))->text(), expected);

    QWidget *mainWindow = profile(QStringLiteral("admin"))->mainWindow();
    // Toasts are counted on the main window, because the dialog's own window is gone by the time
    // of the check.
    const int toastsBefore = toastCount(mainWindow);
    dialog->findChild<MButton *>(QStringLiteral("resetButton"))->click();
    EXPECT_TRUE(eventually([&] {
        return !window<ResetServerIdDialog>(QStringLiteral("admin"), QStringLiteral("ResetServerIdDialog"));
    }));
    // There is no wait here, so the toast has to be up by the time the dialog's window has
    // disappeared.
    EXPECT_EQ(toastCount(mainWindow), toastsBefore + 1);

    // A fresh login makes a new handshake, which is where the new id is read. The administrator's
    // connection made its handshake before the reset.
    auto client = server->loggedInClient(QStringLiteral("carol"));
    ASSERT_TRUE(client);
    const QByteArray newId = client->lastHandshakeResponse()->serverId();
    EXPECT_EQ(newId.size(), oldId.size());
    EXPECT_NE(newId, oldId);

    // A refusal leaves the dialog open.
    ResetServerIdDialog::popup(context(QStringLiteral("bob")));
    auto *bobDialog = waitForWindow<ResetServerIdDialog>(QStringLiteral("bob"), QStringLiteral("ResetServerIdDialog"));
    ASSERT_TRUE(bobDialog);
    bobDialog->findChild<MButton *>(QStringLiteral("resetButton"))->click();
    // The error is awaited first, since before the answer the dialog would be open whatever the
    // refusal did to it.
    EXPECT_FALSE(driver(QStringLiteral("bob")).waitForResponseError().isEmpty());
    EXPECT_EQ(window<ResetServerIdDialog>(QStringLiteral("bob"), QStringLiteral("ResetServerIdDialog")), bobDialog);
}

TEST_F(MaintenanceTest, HealthIsAskedOnOpeningThenEveryFiveSecondsUntilClosed)
{
    ViewContext *ctx = context(QStringLiteral("admin"));
    const int before = received(Type::ServerHealthRequest);
    ServerHealthDialog::popup(ctx);
    auto *dialog = waitForWindow<ServerHealthDialog>(QStringLiteral("admin"), QStringLiteral("ServerHealthDialog"));
    ASSERT_TRUE(dialog);
    auto *label = dialog->findChild<QLabel *>(QStringLiteral("healthLabel"));
    EXPECT_TRUE(eventually([&] { return label->text().contains(QStringLiteral("Chat Server Version: 0.1.0<br/>")); }));
    // The label text came with the answer, so the opening request is already counted, and it must
    // be the only one.
    EXPECT_EQ(received(Type::ServerHealthRequest), before + 1);
    ServerHealthDialog::popup(ctx); // raises; no extra request
    // Each poll is awaited before the clock moves again. The first waits for before + 2 and the
    // second for before + 3: one request for the opening and one for each interval.
    for (int poll = 1; poll <= 2; ++poll) {
        clocks->advance(ServerHealthDialog::PollIntervalMs);
        EXPECT_TRUE(eventually([&] { return received(Type::ServerHealthRequest) == before + 1 + poll; }));
    }
    driver(QStringLiteral("admin")).toolWidget(QStringLiteral("ServerHealthDialog"))->close();
    EXPECT_TRUE(eventually([&] { return !window<ServerHealthDialog>(QStringLiteral("admin"), QStringLiteral("ServerHealthDialog")); }));
    // The baseline is taken only after the window is gone, so that a last poll while closing is
    // not held against the dialog.
    const int afterClose = received(Type::ServerHealthRequest);
    clocks->advance(3 * ServerHealthDialog::PollIntervalMs);
    // The connection must still be up, otherwise the missing requests would prove a lost login and
    // not a stopped timer.
    EXPECT_TRUE(context(QStringLiteral("admin"))->network()->isLoggedIn());
    EXPECT_EQ(received(Type::ServerHealthRequest), afterClose);
}

TEST_F(MaintenanceTest, HealthHtmlEscapesTheVersionAndRoundsPercentagesUp)
{
    // The inputs are chosen to show the arithmetic. 8 GB total less 6 GB free gives 2.00GB used,
    // 1500 bytes / 1024 gives 1.46KB, and 2048 + 1024 bytes give 3.00KB of used disk. The loads
    // 31.2 and 0.1 round up to 32% and 1%, while 100.0 stays 100%.
    const OmbrixServerHealth health(0, 0, 0, 0, 2048, 1024, qint64(8) << 30, qint64(6) << 30, 1500, 31.2, 0.1, 100.0,
                                    0, 0, 0, 0);
    // The uptime of 0 is expected to give an empty value after its label, not a zero.
    const csp::ServerHealthResponse response(1, health, QStringLiteral("1.0 <beta> & co"), 20, 21, 0, 3, 2);
    const QString html = ServerHealthDialog::toHtml(response);
    EXPECT_TRUE(html.contains(QStringLiteral("Chat Server Version: 1.0 &lt;beta&gt; &amp; co<br/>")));
    EXPECT_FALSE(html.contains(QStringLiteral("<beta>")));
    // Several parts run on into the next heading, which also pins the order of the sections and
    // that no line break stands before a heading.
    for (const char *part : {"Protocol Version (min/max): 20/21<br/>", "Uptime: <br/>", "TCP Connections: 3<br/>",
                             "User Sessions: 2<h4>CPU</h4>", "CPU load: 32%<br/>", "Process CPU load: 1%<br/>",
                             "Process CPU load(MT): 100%<h4>RAM</h4>", "Total RAM: 8.00GB<br/>", "Used RAM: 2.00GB<br/>",
                             "Free RAM: 6.00GB<br/>", "Process RAM: 1.46KB<h4>Disk Usage</h4>", "Used Disk: 3.00KB<br/>",
                             "Used Disk (Attachments): 1.00KB<br/>", "Used Disk (Database): 2.00KB</body></html>"})
        EXPECT_TRUE(html.contains(QString::fromLatin1(part))) << part << "\n" << html.toStdString();
}

TEST_F(MaintenanceTest, CrashReportsShowLiterallyCopyAsTextAndClearEmptiesTheList)
{
    const QString folder = QDir(server->dataFolder()).filePath(QStringLiteral("crash-reports"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The first text holds characters that mean something in HTML, to tell escaped output from
    // interpreted output.
    for (const auto &[name, text] : {std::pair{"crash-1-1-1.txt", "std::vector<int> & <b>not bold</b>"},
                                     std::pair{"crash-2-1-1.txt", "second"}}) {
        // The file is closed by its destructor at the end of each round, so the text is on disk
        // before the server is asked for it.
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    ViewContext *ctx = context(QStringLiteral("admin"));
    AdminActions *set = AdminActions::instance(ctx);
    ASSERT_TRUE(eventually([&] { return set->showServerCrashReportsAction()->isEnabled(); }));
    set->showServerCrashReportsAction()->trigger();
    auto *widget =
        waitForWindow<ServerCrashReportsWidget>(QStringLiteral("admin"), QStringLiteral("ServerCrashReportsWidget"));
    ASSERT_TRUE(widget);
    auto *browser = widget->findChild<QTextBrowser *>(QStringLiteral("reportsBrowser"));
    ASSERT_TRUE(eventually([&] { return !browser->toPlainText().isEmpty(); }));
    const QString text = browser->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("There are 2 server crash-reports on the server<\n")));
    // The browser would swallow an unescaped <b> as markup, so finding the tags in its plain text
    // shows that they were escaped.
    EXPECT_TRUE(text.contains(QStringLiteral("std::vector<int> & <b>not bold</b>")));
    EXPECT_TRUE(text.contains(QStringLiteral("second")));

    widget->findChild<MButton *>(QStringLiteral("copyButton"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);

    widget->findChild<MButton *>(QStringLiteral("clearButton"))->click();
    // The Clear button asks first. The reports are deleted only after the box is confirmed.
    InteractiveConfirmationBox *box = driver(QStringLiteral("admin")).waitForConfirmationBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(testkit::ViewActionDriver::titleOf(box), QStringLiteral("Delete Crash Reports"));
    ASSERT_TRUE(testkit::ViewActionDriver::confirm(box));
    EXPECT_TRUE(eventually([&] { return browser->toPlainText().startsWith(QStringLiteral("There are no failures on the server")); }));
    // The folder is read without a wait, because the list in the window empties only once the
    // server has deleted the files.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    // A plain member gets no Clear button and an empty list.
    ServerCrashReportsWidget::popup(context(QStringLiteral("bob")));
    auto *bobWidget =
        waitForWindow<ServerCrashReportsWidget>(QStringLiteral("bob"), QStringLiteral("ServerCrashReportsWidget"));
    ASSERT_TRUE(bobWidget);
    // isVisibleTo asks about the button's own hidden state up to bobWidget, so the result does not
    // depend on the window being on screen.
    EXPECT_TRUE(eventually([&] { return !bobWidget->findChild<MButton *>(QStringLiteral("clearButton"))->isVisibleTo(bobWidget); }));
}

TEST_F(MaintenanceTest, CrashReportHeadlines)
{
    struct Case
    {
        QStringList reports;
        QString html;
    };
    // The cases cover no report, one and several. Two line breaks stand between reports but not
    // after the last, so three reports have two separators, and each text is escaped: z& becomes
    // z&amp;.
    const Case cases[] = {
        {{}, QStringLiteral("<html><body><b>There are no failures on the server</b><br/><pre></pre></body></html>")},
        {{QStringLiteral("a<b")},
         QStringLiteral("<html><body><b>There are 1 server crash-reports on the server&lt;</b><br/><pre>a&lt;b</pre></body></html>")},
        {{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z&")},
         QStringLiteral("<html><body><b>There are 3 server crash-reports on the server&lt;</b><br/>"
                        "<pre>x<br/><br/>y<br/><br/>z&amp;</pre></body></html>")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ServerCrashReportsWidget::toHtml(csp::ServerCrashReportsResponse(1, c.reports)), c.html);
}

} // namespace
