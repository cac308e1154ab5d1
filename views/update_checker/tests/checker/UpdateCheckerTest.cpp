/*
 * Drives the checker and its dialog end to end, with a local HTTPS server as the publisher and a
 * hand-moved clock in place of real hours. A test sets the server's answer, then either moves the
 * clock or triggers the menu action, and waits for signals or label texts. Request counts on the
 * server show whether a check ran at all. Settings go through a real configuration, so tests can
 * reopen it and see what was stored. The checker reads its settings when it is made, so a test
 * that needs other settings stores them before its first checker() call.
 */
#include "AppContext.h"
#include "UpdateChecker.h"
#include "UpdateCheckerConfig.h"
#include "application_config/Config.h"
#include "impl/UpdateCheckerImpl.h"
#include "impl/UpdateDialog.h"
#include "widgets/button/MButton.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/HttpServer.h"
#include "testkit/LogCapture.h"
#include "testkit/ManualGreenTimerClock.h"
#include "testkit/TestCertificates.h"
#include "testkit/UrlHandlerSpy.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QSslConfiguration>

#include <gtest/gtest.h>

#include <memory>

using update_checker_impl::UpdateCheckerImpl;
using update_checker_impl::UpdateDialog;

namespace {

const QByteArray VersionPath = "/client/version";

// The window and appContext belong together: a test that replaces the window also makes a new
// context before it calls checker() again.
class UpdateCheckerTest : public testkit::ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        const auto &certificates = testkit::TestCertificates::instance();
        ASSERT_TRUE(certificates.isValid()) << certificates.errorText().toStdString();
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // The default TLS configuration is shared by the whole process, so it is kept here and put
        // back in TearDown. The added CA lets requests to the local server pass certificate
        // checks.
        m_savedSsl = ssl;
        ssl.addCaCertificate(certificates.caCertificate());
        QSslConfiguration::setDefaultConfiguration(ssl);

        // The version every published one is measured against in these tests.
        QCoreApplication::setApplicationVersion(QStringLiteral("5.2.1"));
        clock = std::make_unique<testkit::ManualGreenTimerClock>();
        server = std::make_unique<testkit::HttpServer>(certificates.localhost().certificate,
                                                       certificates.localhost().privateKey);
        // No checker exists yet, so the first one made already asks the local server. The download
        // address has a scheme of its own that a test can register a handler for, which keeps a
        // browser from opening.
        storeSettings([&](UpdateCheckerConfig &c) {
            c.setVersionUrl(server->url(VersionPath).toString());
            c.setDownloadUrl(QStringLiteral("ombrix-download-test://get/client"));
        });
        window = std::make_unique<QMainWindow>();
        appContext = new AppContext(window.get());
    }

    void TearDown() override
    {
        // The window goes first and pending events run after it, so leftover work still finds the
        // server and the clock alive.
        window.reset();
        testkit::processEventsFor(0);
        server.reset();
        clock.reset();
        QSslConfiguration::setDefaultConfiguration(m_savedSsl);
        ConfigFixture::TearDown();
    }

    // Changes the stored section; a checker made later reads it.
    template <typename Change>
    void storeSettings(Change change)
    {
        // The section is registered before it is read, and settle() at the end lets the change
        // announcement pass. Otherwise it could arrive during the test and restart a running hour.
        config()->registerCommonConfigSection(UpdateCheckerConfig());
        UpdateCheckerConfig section = UpdateCheckerConfig::getFrom(config());
        change(section);
        section.saveTo(config());
        settle();
    }

    // The configuration announces a change one event-loop turn after the save.
    static void settle() { testkit::processEventsFor(50); }

    // The section as the settings file holds it.
    UpdateCheckerConfig storedSection()
    {
        // Drops the window and reopens the configuration, so the values come from the file and not
        // from memory. A test that goes on afterwards must build a new window and context first.
        window.reset();
        testkit::processEventsFor(0);
        reopen();
        config()->registerCommonConfigSection(UpdateCheckerConfig());
        return UpdateCheckerConfig::getFrom(config());
    }

    // Looks the instance up on each call, so after a change of context no pointer from the old one
    // is used.
    UpdateCheckerImpl *checker() { return static_cast<UpdateCheckerImpl *>(UpdateChecker::instance(appContext)); }

    static ToolWidget *openToolWidget()
    {
        return ToolWidget::find(ToolWidgetKey(QStringLiteral("update_checker_impl::UpdateCheckerImpl")));
    }

    // Null when no tool widget is open or when it holds some other kind of widget.
    static UpdateDialog *openDialog()
    {
        ToolWidget *tool = openToolWidget();
        return tool ? qobject_cast<UpdateDialog *>(tool->dialogWidget()) : nullptr;
    }

    // Texts come in the order the dialog creates its labels: index 0 is the running version, index
    // 1 the status. Only direct children count, which leaves out labels inside the buttons or the
    // check box.
    static QStringList labelTexts(QWidget *dialog)
    {
        QStringList texts;
        for (QLabel *label : dialog->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            texts << label->text();
        return texts;
    }

    // value(1) gives an empty text if the label is missing, so a comparison fails instead of
    // crashing.
    static QString statusText(QWidget *dialog) { return labelTexts(dialog).value(1); }

    // isVisibleTo asks whether the buttons would show if the dialog did, so the result doesn't
    // depend on the window being on screen.
    static bool buttonsVisible(QWidget *dialog)
    {
        const auto buttons = dialog->findChildren<MButton *>(Qt::FindDirectChildrenOnly);
        EXPECT_EQ(buttons.size(), 2);
        return buttons.at(0)->isVisibleTo(dialog) && buttons.at(1)->isVisibleTo(dialog);
    }

    // Index 0 is the update button and 1 the skip button, following their creation order in the
    // UpdateDialog constructor.
    static MButton *button(QWidget *dialog, int index)
    {
        return dialog->findChildren<MButton *>(Qt::FindDirectChildrenOnly).at(index);
    }

    // close() alone isn't the end: the flag falls in the dialog's destructor, so this waits until
    // both the flag and the tool widget are gone. With no dialog open it returns at once.
    static void closeDialog()
    {
        if (UpdateDialog *dialog = openDialog())
            dialog->close();
        EXPECT_TRUE(testkit::waitUntil([] { return !UpdateDialog::isNowDisplaying() && !openToolWidget(); }));
    }

    // Runs one background check and waits for its end.
    void runBackgroundCheck()
    {
        // The count is taken and the spies are set before the clock moves, so a quick answer isn't
        // missed. A full interval makes the timer due no matter how much of the hour had already
        // passed. The background check must be active, or the wait ends in a failure.
        const int before = server->requestCount(VersionPath);
        QSignalSpy received(checker(), &UpdateCheckerImpl::latestAppVersionReceived);
        QSignalSpy failed(checker(), &UpdateCheckerImpl::error);
        clock->advance(UpdateCheckerImpl::BackgroundCheckIntervalMs);
        ASSERT_TRUE(testkit::waitUntil([&] { return received.size() + failed.size() > 0; }));
        ASSERT_EQ(server->requestCount(VersionPath), before + 1);
    }

    std::unique_ptr<testkit::ManualGreenTimerClock> clock;
    std::unique_ptr<testkit::HttpServer> server;
    std::unique_ptr<QMainWindow> window;
    AppContext *appContext = nullptr;

private:
    QSslConfiguration m_savedSsl;
};

// Any status but 200 gets the reason "Not Found", 500 included. splitAt cuts the body so that it
// reaches the client in two parts.
testkit::HttpServer::Response answer(int status, const QByteArray &body, qsizetype splitAt = -1)
{
    testkit::HttpServer::Response response;
    response.status = status;
    response.reason = status == 200 ? "OK" : "Not Found";
    response.body = body;
    response.splitBodyAt = splitAt;
    return response;
}

// One published answer and what the check should make of it.
struct AnswerCase
{
    const char *name;
    testkit::HttpServer::Response response;
    // Null: the check fails and says so.
    Version expected;
    bool opensDialog;
};

TEST_F(UpdateCheckerTest, BackgroundAnswersAreReadOnceWhenTheReplyEnds)
{
    // The split case cuts "5.10.2" after three bytes into "5.1" and "0.2"; reading the first part
    // alone would give 5.1, older than the running 5.2.1, and no dialog. The bodies of the 404 and
    // 500 answers would pass as newer versions if the status were ignored. The last body has 4096
    // bytes, above MaxAnswerBytes (1024).
    const AnswerCase cases[] = {
        {"same version with a build number", answer(200, "5.2.1.0"), Version(5, 2, 1, 0), false},
        {"older", answer(200, "5.1"), Version(5, 1, 0, 0), false},
        {"newer with a line end", answer(200, "5.3.0\n"), Version(5, 3, 0, 0), true},
        {"newer split over two reads", answer(200, "5.10.2", 3), Version(5, 10, 2, 0), true},
        {"garbage", answer(200, "<html>5.4</html>"), Version(), false},
        {"five numbers", answer(200, "5.3.0.0.1"), Version(), false},
        {"not found page holding a number", answer(404, "404"), Version(), false},
        {"server error with a version", answer(500, "9.9"), Version(), false},
        {"empty", answer(200, ""), Version(), false},
        {"too long", answer(200, QByteArray(4096, '1')), Version(), false},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.name);
        server->route(VersionPath, c.response);
        // runBackgroundCheck has spies of its own, but they end with it. These live on through the
        // extra 50 ms and would catch a second signal for the same answer.
        QSignalSpy received(checker(), &UpdateCheckerImpl::latestAppVersionReceived);
        QSignalSpy failed(checker(), &UpdateCheckerImpl::error);
        testkit::LogCapture log;
        runBackgroundCheck();
        testkit::processEventsFor(50);
        // A null expected version stands for failure: one error signal, no version signal and a
        // log line.
        if (c.expected.isNull()) {
            EXPECT_EQ(received.size(), 0);
            EXPECT_EQ(failed.size(), 1);
            EXPECT_TRUE(log.containsSubstring(QStringLiteral("Can't get Ombrix new client version: ")));
        } else {
            ASSERT_EQ(received.size(), 1);
            EXPECT_EQ(failed.size(), 0);
            // Compares all four numbers, so the answer "5.1" has to arrive as 5, 1, 0, 0.
            EXPECT_EQ(received.at(0).at(0).value<Version>().toList(), c.expected.toList());
        }
        UpdateDialog *dialog = openDialog();
        // An older or equal version is still signalled as received; it just opens no dialog.
        EXPECT_EQ(dialog != nullptr, c.opensDialog);
        if (dialog) {
            EXPECT_EQ(statusText(dialog),
                      QStringLiteral("Available application version: %1").arg(c.expected.toMajorMinorPatchBuildString()));
            EXPECT_TRUE(buttonsVisible(dialog));
        }
        // All cases share one checker, so an open dialog would spoil the next case's check for a
        // new one.
        closeDialog();
    }
}

TEST_F(UpdateCheckerTest, NoCheckRunsBeforeTheFirstHour)
{
    server->route(VersionPath, answer(200, "6.0"));
    ASSERT_TRUE(checker()->isBackgroundCheckActive());
    // Stops at 3,599,000 ms, one second short of the interval.
    clock->advance(UpdateCheckerImpl::BackgroundCheckIntervalMs - 1000);
    testkit::processEventsFor(50);
    EXPECT_EQ(server->requestCount(VersionPath), 0);
    runBackgroundCheck();
    // Once an hour, again.
    closeDialog();
    runBackgroundCheck();
}

TEST_F(UpdateCheckerTest, FlagOffAtStartSendsNothingUntilTheBoxIsTicked)
{
    // The flag is stored and the configuration reopened before the first checker() call, so the
    // checker starts with the flag off.
    storeSettings([](UpdateCheckerConfig &c) { c.setAutoCheckForUpdatesEnabled(false); });
    reopen();
    window = std::make_unique<QMainWindow>();
    appContext = new AppContext(window.get());
    server->route(VersionPath, answer(200, "5.2.1"));

    EXPECT_FALSE(checker()->isBackgroundCheckActive());
    // No green timer runs: the clock moves without a tick to wait for.
    clock->advanceWithoutTick(3 * UpdateCheckerImpl::BackgroundCheckIntervalMs);
    testkit::processEventsFor(50);
    EXPECT_EQ(server->requestCount(VersionPath), 0);

    checker()->checkForUpdatesAction()->trigger();
    UpdateDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // Opening with the flag off leaves the timer alone; the menu's own request is the only one.
    EXPECT_FALSE(checker()->isBackgroundCheckActive());
    // 5.2.1 is published and running, so the answer brings the up-to-date text and no buttons.
    ASSERT_TRUE(testkit::waitUntil([&] { return statusText(dialog) == QStringLiteral("Ombrix is up to date"); }));
    EXPECT_EQ(server->requestCount(VersionPath), 1);

    auto *box = dialog->findChild<MCheckBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isChecked());
    // Fires toggled as a user's click would: the dialog saves the flag and starts the timer.
    box->setChecked(true);
    settle();
    EXPECT_TRUE(checker()->isBackgroundCheckActive());
    EXPECT_TRUE(UpdateCheckerConfig::getFrom(config()).isAutoCheckForUpdatesEnabled());
    closeDialog();
    runBackgroundCheck();
    // One request came from the menu and one from the hour that began with the tick.
    EXPECT_EQ(server->requestCount(VersionPath), 2);

    // Comes last because storedSection() destroys the window and with it the objects used above.
    EXPECT_TRUE(storedSection().isAutoCheckForUpdatesEnabled());
}

// Skips 5.3 in the dialog, restarts on the stored settings and checks which answers still open a
// dialog.
TEST_F(UpdateCheckerTest, SkippedVersionIsStoredAndHonoured)
{
    server->route(VersionPath, answer(200, "5.3"));
    runBackgroundCheck();
    UpdateDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    button(dialog, 1)->click(); // Skip this version
    ASSERT_TRUE(testkit::waitUntil([] { return !UpdateDialog::isNowDisplaying() && !openToolWidget(); }));
    settle();
    EXPECT_EQ(storedSection().skipedAppVersion().toList(), Version(5, 3, 0, 0).toList());

    // The same version again, from a fresh start: no dialog.
    window = std::make_unique<QMainWindow>();
    appContext = new AppContext(window.get());
    // Written differently from the "5.3" that was skipped, yet the same four numbers, so the skip
    // still applies.
    server->route(VersionPath, answer(200, "5.3.0.0"));
    runBackgroundCheck();
    testkit::processEventsFor(50);
    EXPECT_EQ(openDialog(), nullptr);

    // The menu still shows it, with both buttons.
    checker()->checkForUpdatesAction()->trigger();
    dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog compares an answer with the running version only, so a skipped version still gets
    // its buttons when the user asks through the menu.
    ASSERT_TRUE(testkit::waitUntil([&] { return buttonsVisible(dialog); }));
    EXPECT_EQ(statusText(dialog), QStringLiteral("Available application version: 5.3.0.0"));
    closeDialog();

    // A later version is offered.
    server->route(VersionPath, answer(200, "5.4"));
    runBackgroundCheck();
    EXPECT_NE(openDialog(), nullptr);
}

TEST_F(UpdateCheckerTest, MenuDialogFollowsItsOwnRequest)
{
    // Arrives as "7." and "1.2", so the dialog must wait for the whole text.
    server->route(VersionPath, answer(200, "7.1.2", 2));
    checker()->checkForUpdatesAction()->trigger();
    UpdateDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Update Check"));
    EXPECT_EQ(labelTexts(dialog).value(0), QStringLiteral("Current application version: 5.2.1"));
    // No events have run since the trigger, so the answer can't have been handled yet and the
    // first text is still there.
    EXPECT_EQ(statusText(dialog), QStringLiteral("Checking for available application version..."));
    EXPECT_FALSE(buttonsVisible(dialog));
    ASSERT_TRUE(testkit::waitUntil([&] { return buttonsVisible(dialog); }));
    EXPECT_EQ(statusText(dialog), QStringLiteral("Available application version: 7.1.2.0"));

    // A second trigger neither opens another dialog nor sends a request.
    checker()->checkForUpdatesAction()->trigger();
    testkit::processEventsFor(50);
    EXPECT_EQ(openDialog(), dialog);
    EXPECT_EQ(server->requestCount(VersionPath), 1);

    // "Update" opens the download page and closes the dialog.
    testkit::UrlHandlerSpy spy(QStringLiteral("ombrix-download-test"));
    // The spy has to exist before this click, because the handler opens the URL straight away.
    button(dialog, 0)->click();
    ASSERT_TRUE(testkit::waitUntil([] { return !UpdateDialog::isNowDisplaying(); }));
    ASSERT_EQ(spy.urls().size(), 1);
    EXPECT_EQ(spy.urls().at(0), QUrl(QStringLiteral("ombrix-download-test://get/client")));
}

TEST_F(UpdateCheckerTest, MenuDialogShowsFailures)
{
    const AnswerCase cases[] = {
        {"not found", answer(404, "404"), Version(), false},
        {"empty", answer(200, ""), Version(), false},
        {"garbage", answer(200, "five"), Version(), false},
    };
    // The menu opens the dialog before any answer, so a failure has to show in the status line;
    // opensDialog plays no part here.
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(c.name);
        server->route(VersionPath, c.response);
        checker()->checkForUpdatesAction()->trigger();
        UpdateDialog *dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(testkit::waitUntil(
            [&] { return statusText(dialog) == QStringLiteral("Unable to retrieve the available application version"); }));
        EXPECT_FALSE(buttonsVisible(dialog));
        closeDialog();
    }
}

TEST_F(UpdateCheckerTest, UntrustedServerIsAFailure)
{
    const auto &certificates = testkit::TestCertificates::instance();
    // This server shows a certificate other than the one SetUp prepared for. Its answer, 9.0,
    // would open a dialog if the connection were accepted.
    testkit::HttpServer untrusted(certificates.untrusted().certificate, certificates.untrusted().privateKey);
    untrusted.route(VersionPath, answer(200, "9.0"));
    storeSettings([&](UpdateCheckerConfig &c) { c.setVersionUrl(untrusted.url(VersionPath).toString()); });
    reopen();
    window = std::make_unique<QMainWindow>();
    appContext = new AppContext(window.get());
    QSignalSpy failed(checker(), &UpdateCheckerImpl::error);
    QSignalSpy received(checker(), &UpdateCheckerImpl::latestAppVersionReceived);
    // runBackgroundCheck isn't used because it counts requests on the fixture's own server, and
    // this check goes to the other one.
    clock->advance(UpdateCheckerImpl::BackgroundCheckIntervalMs);
    ASSERT_TRUE(testkit::waitUntil([&] { return failed.size() == 1; }));
    EXPECT_EQ(received.size(), 0);
    EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(UpdateCheckerTest, ANewerAnswerUpdatesTheOpenDialog)
{
    server->route(VersionPath, answer(200, "5.3"));
    runBackgroundCheck();
    UpdateDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    server->route(VersionPath, answer(200, "5.4"));
    runBackgroundCheck();
    // The same pointer: the second answer reaches the open dialog by signal instead of opening
    // another.
    EXPECT_EQ(openDialog(), dialog);
    EXPECT_EQ(statusText(dialog), QStringLiteral("Available application version: 5.4.0.0"));
    // The published version can also go back. 5.2.1 isn't above the running one, so the buttons
    // offered for 5.4 must vanish.
    server->route(VersionPath, answer(200, "5.2.1"));
    runBackgroundCheck();
    EXPECT_EQ(statusText(dialog), QStringLiteral("Ombrix is up to date"));
    EXPECT_FALSE(buttonsVisible(dialog));
}

TEST_F(UpdateCheckerTest, ChangingTheSectionRestartsOrStopsTheHour)
{
    server->route(VersionPath, answer(200, "5.2.1"));
    ASSERT_TRUE(checker()->isBackgroundCheckActive());
    // Half an hour passes, the section is saved, then half an hour and a second follow. That makes
    // 3,601,000 ms since the start but only 1,801,000 ms since the save, so a restarted timer
    // isn't due.
    clock->advance(UpdateCheckerImpl::BackgroundCheckIntervalMs / 2);
    UpdateCheckerConfig section = UpdateCheckerConfig::getFrom(config());
    // Any changed value would do; the save itself is what restarts the hour.
    section.setSkipedAppVersion(Version(6, 0, 0, 0));
    section.saveTo(config());
    settle();
    // The hour starts again from the save.
    clock->advance(UpdateCheckerImpl::BackgroundCheckIntervalMs / 2 + 1000);
    testkit::processEventsFor(50);
    EXPECT_EQ(server->requestCount(VersionPath), 0);
    runBackgroundCheck();

    section.setAutoCheckForUpdatesEnabled(false);
    section.saveTo(config());
    settle();
    EXPECT_FALSE(checker()->isBackgroundCheckActive());
    clock->advanceWithoutTick(2 * UpdateCheckerImpl::BackgroundCheckIntervalMs);
    testkit::processEventsFor(50);
    // Still the single request from runBackgroundCheck: two more hours with the flag off add none.
    EXPECT_EQ(server->requestCount(VersionPath), 1);
}

TEST_F(UpdateCheckerTest, OpeningTheDialogWithTheFlagOnRestartsTheHour)
{
    server->route(VersionPath, answer(200, "5.2.1"));
    ASSERT_TRUE(checker()->isBackgroundCheckActive());
    // 40 minutes before the opening and 30 after it make 70, past the first hour, but only 30
    // count from the restart. The restart comes from the dialog ticking its box with the stored
    // flag.
    clock->advance(40 * 60 * 1000);
    checker()->checkForUpdatesAction()->trigger();
    UpdateDialog *dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(testkit::waitUntil([&] { return statusText(dialog) == QStringLiteral("Ombrix is up to date"); }));
    EXPECT_TRUE(dialog->findChild<MCheckBox *>()->isChecked());
    closeDialog();
    // The dialog's own request only: the hour counts from the opening.
    clock->advance(30 * 60 * 1000);
    testkit::processEventsFor(50);
    EXPECT_EQ(server->requestCount(VersionPath), 1);
    runBackgroundCheck();
    EXPECT_EQ(server->requestCount(VersionPath), 2);
}

TEST_F(UpdateCheckerTest, SectionDefaultsAndStoredForms)
{
    const UpdateCheckerConfig &defaults = UpdateCheckerConfig::getDefault();
    EXPECT_TRUE(defaults.isAutoCheckForUpdatesEnabled());
    EXPECT_FALSE(defaults.skipedAppVersion().isNull());
    EXPECT_EQ(defaults.skipedAppVersion().toList(), Version(0, 0, 0, 0).toList());
    EXPECT_EQ(defaults.versionUrl(), QString::fromLatin1(UpdateCheckerConfig::DefaultVersionUrl));
    EXPECT_TRUE(defaults.versionUrl().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(defaults.downloadUrl().startsWith(QStringLiteral("https://")));

    UpdateCheckerConfig section;
    section.setSkipedAppVersion(Version(5, 3, 0, 0));
    section.setAutoCheckForUpdatesEnabled(false);
    const Opts opts = section.toOpts();
    // The version is stored as text with all four numbers, even where the last ones are zero.
    EXPECT_EQ(opts.getString(QStringLiteral("m_skipedAppVersion"), QString()), QStringLiteral("5.3.0.0"));
    UpdateCheckerConfig read;
    read.fromOpts(opts);
    EXPECT_EQ(read, section);
    // A different build number alone makes two sections unequal.
    read.setSkipedAppVersion(Version(5, 3, 0, 1));
    EXPECT_NE(read, section);
}

} // namespace
