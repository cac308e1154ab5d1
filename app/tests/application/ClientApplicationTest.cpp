/*
 * Exercises the running ClientApplication through real windows and a real event loop: building and
 * rebuilding the main window, restarting, quitting, following stored settings, and receiving URL
 * commands. The tests share one application object, one configuration and one logger, so the
 * fixture removes the window and resets the language, tray override and process starter after each
 * test. Work that the application puts off to later turns is awaited with waitUntil, while
 * quitsWithin runs the loop itself to see whether the application ends. URL commands are observed
 * through the log lines of their processor.
 */
#include "ClientApplication.h"
#include "ClientApplicationResources.h"
#include "GlobalActionsImpl.h"
#include "MainWindow.h"
#include "UrlCommandReceiver.h"

#include "application_config/ApplicationConfig.h"
#include "application_logger/ApplicationLogger.h"
#include "application_logger/ApplicationLoggerConfig.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/GeneralConfig.h"
#include "palette/MPalette.h"
#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuard.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QOpenGLContext>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct StartedProcess
{
    QString program;
    QStringList arguments;
};

// Filled by recordDetachedStart in place of a launched process. It outlives a test, so a test that
// reads it clears it first.
StartedProcess startedProcess;

bool recordDetachedStart(const QString &program, const QStringList &arguments)
{
    startedProcess = {program, arguments};
    // Reports a successful start, so the restart goes on to quit although no process was launched.
    return true;
}

class ClientApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = ClientApplication::global();
        ASSERT_NE(app, nullptr);
        // Without a tray the window shows itself, which buildMainWindow waits for, and a close
        // ends the window instead of hiding it. It has to be set before the first window is built.
        MainWindow::overrideSystemTrayAvailable(false);
    }

    void TearDown() override
    {
        if (MainWindow *window = app->mainWindow()) {
            // Gone here without ending the application for the next test.
            QObject::disconnect(window, &QObject::destroyed, app, &ClientApplication::quitLater);
            // The disconnect has to come first, as destroyed is emitted during this delete.
            delete window;
        }
        // Gives deferred deletions and posted events of this test a chance to run before the next
        // one starts.
        testkit::processEventsFor(20);
        ClientApplication::setDetachedStarter(nullptr);
        MainWindow::overrideSystemTrayAvailable(std::nullopt);
        // Undoes the switch to German, which would otherwise leak into tests that read English
        // texts.
        setLanguage(Tr::English);
    }

    static void setLanguage(Tr::LanguageId languageId)
    {
        // Both the live translation and the stored code are set; with one alone, a later window
        // could disagree with the configuration.
        Tr::setDisplayLanguage(languageId);
        GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
        general.m_languageCode = languageId;
        general.saveTo(ApplicationConfig::global());
    }

    MainWindow *buildMainWindow()
    {
        // The request merely schedules the window, so its appearance is awaited. After a time-out
        // the result may be null, which is why callers that use the pointer assert it.
        app->startRecreatingMainWindow();
        EXPECT_TRUE(testkit::waitUntil([&] { return app->mainWindow() && app->mainWindow()->isVisible(); }));
        return app->mainWindow();
    }

    // Runs the application's event loop for at most the time: true when the application
    // quit on its own before.
    static bool quitsWithin(int milliseconds)
    {
        // Local to the call: when the application quits early, the timer is destroyed on return
        // and cannot end a later event loop.
        QTimer timer;
        timer.setSingleShot(true);
        // Exit code 7 marks the time-out. A plain quit returns 0, so 0 != 7 gives true, while the
        // timer's 7 gives false.
        QObject::connect(&timer, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        timer.start(milliseconds);
        return QApplication::exec() != 7;
    }

    ClientApplication *app = nullptr;
};

TEST_F(ClientApplicationTest, theFirstWindowIsBuiltLaterAndShown)
{
    // Relies on the previous test's TearDown having deleted its window.
    EXPECT_EQ(app->mainWindow(), nullptr);
    app->startRecreatingMainWindow();
    // Nothing at once: the window comes on a later turn of the event loop.
    EXPECT_EQ(app->mainWindow(), nullptr);
    MainWindow *window = buildMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(app->windowIcon().isNull());
}

TEST_F(ClientApplicationTest, theSharedOpenGLContextComesOnceTheFirstWindowIsPainted)
{
    // The test main shares contexts as the program does; no window has been shown yet
    // when this suite starts.
    ASSERT_TRUE(QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    // An earlier test in the same process may already have painted a window, and then the context
    // exists rightly; the check is made only while the deferred start-up is still open.
    if (!app->isDeferredStartupDone())
        EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
    MainWindow *window = buildMainWindow();
    ASSERT_NE(window, nullptr);
    // Paints at once instead of waiting for the platform to ask, since the deferred start-up hangs
    // on the first paint.
    window->repaint();
    ASSERT_TRUE(testkit::waitUntil([&] { return app->isDeferredStartupDone(); }));
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    EXPECT_NE(shared, nullptr);
    // Once per process: a rebuilt window keeps the context.
    app->startRecreatingMainWindow();
    ASSERT_TRUE(testkit::waitUntil([&] { return app->mainWindow() && app->mainWindow() != window; }));
    EXPECT_EQ(QOpenGLContext::globalShareContext(), shared);
}

// Changes the language by way of the menu and follows the rebuild: the old windows must be
// destroyed, a new one must appear in German, and the application must survive the moment in
// between without a window.
TEST_F(ClientApplicationTest, aNewDisplayLanguageRebuildsEveryWindowWithoutQuitting)
{
    QPointer<MainWindow> oldWindow(buildMainWindow());
    ASSERT_FALSE(oldWindow.isNull());
    // Copied now, because the old window and its action are gone when the texts are compared.
    const QString englishQuit = oldWindow->globalActions()->quitAction()->text();
    // Has no parent and is not deleted here: the rebuild is expected to do it, and the guarded
    // pointer shows whether it did.
    auto *otherWindow = new QWidget;
    otherWindow->show();
    QPointer<QWidget> otherGuard(otherWindow);

    // Through the language menu, as the user does it.
    oldWindow->globalActions()->setDisplayLanguageAction()->trigger();
    QAction *german = nullptr;
    ASSERT_TRUE(testkit::waitUntil([&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // The menu shows inside the window.
            for (QAction *action : widget->findChildren<QAction *>()) {
                if (action->text() == Tr::toLanguageName(Tr::German))
                    german = action;
            }
        }
        return german != nullptr;
    }));
    // Posted so that the action fires inside the event loop that quitsWithin starts, as a user's
    // click would.
    QTimer::singleShot(0, german, &QAction::trigger);
    // Running the full second without a quit is the success here, although the last window closes
    // on the way.
    EXPECT_FALSE(quitsWithin(1000));
    EXPECT_TRUE(oldWindow.isNull());
    EXPECT_TRUE(otherGuard.isNull()) << "every other top-level window goes with the old one";
    ASSERT_TRUE(testkit::waitUntil([&] { return app->mainWindow() && app->mainWindow()->isVisible(); }));
    EXPECT_EQ(GeneralConfig::getFrom(ApplicationConfig::global()).m_languageCode, Tr::German);
    EXPECT_EQ(Tr::displayLanguage(), Tr::German);
    EXPECT_NE(app->mainWindow()->globalActions()->quitAction()->text(), englishQuit);
}

TEST_F(ClientApplicationTest, aSelfRestartStartsTheOwnProgramAndQuits)
{
    // Has to be in place before the restart, or a real second copy of the test program would be
    // started.
    ClientApplication::setDetachedStarter(&recordDetachedStart);
    buildMainWindow();
    startedProcess = {};
    // From inside the event loop, as the action does it.
    QTimer::singleShot(0, app, [this] { app->doSelfRestart({QStringLiteral("--clear-cache")}); });
    // Five seconds is an upper limit; the loop returns as soon as the application quits.
    EXPECT_TRUE(quitsWithin(5000));
    EXPECT_EQ(startedProcess.program, QCoreApplication::applicationFilePath());
    // The caller's arguments come first and the restart marker is appended: one argument in, two
    // out.
    EXPECT_EQ(startedProcess.arguments, (QStringList{QStringLiteral("--clear-cache"), QStringLiteral("--is-self-restart")}));
}

TEST_F(ClientApplicationTest, closingTheWindowWithoutATrayEndsTheApplication)
{
    QPointer<MainWindow> window(buildMainWindow());
    ASSERT_FALSE(window.isNull());
    // Closing from inside the loop takes the whole path: the close is accepted, the window is
    // deleted, and its destruction makes the application quit.
    QTimer::singleShot(0, window, &QWidget::close);
    EXPECT_TRUE(quitsWithin(5000));
    EXPECT_TRUE(window.isNull());
}

TEST_F(ClientApplicationTest, theLoggerFollowsTheStoredConfiguration)
{
    // The first start stored a quiet configuration and gave it to the logger.
    const ApplicationLoggerConfig firstStart(false, false, LogSeverity::Debug, 1024 * 1024, 10, false, QString(),
                                             QString());
    // The stored text and the live logger are checked separately, since either could be right
    // without the other.
    const QString storedHex = DiagnosticsConfig::getFrom(ApplicationConfig::global()).applicationLoggerConfig();
    EXPECT_EQ(ApplicationLoggerConfig::fromHex(storedHex), firstStart);
    EXPECT_EQ(ApplicationLogger::global()->config(), firstStart);

    struct Case {
        const char *name;
        QString storedHex;
        ApplicationLoggerConfig expected;
        // What the section holds afterwards: the text itself, or the replacement.
        QString expectedHex;
    };
    // Differs from the first-start configuration in several fields, so a match with it cannot come
    // from the logger's earlier state.
    const ApplicationLoggerConfig warnings(false, true, LogSeverity::Warning, 2 * 1024 * 1024, 3, false, QString(),
                                           QString());
    const Case cases[] = {
        {"a stored change is applied", warnings.toHex(), warnings, warnings.toHex()},
        {"an undecodable text is replaced", QStringLiteral("zz-not-hex"), firstStart, firstStart.toHex()},
        {"an empty text is replaced", QString(), firstStart, firstStart.toHex()},
    };
    // The order matters, as each case starts from what the one before left. The second has to
    // bring the logger back from the warnings configuration. In the third the logger already
    // matches, so there the wait for the stored text is the real check. The last case also leaves
    // the first-start configuration behind.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DiagnosticsConfig diagnostics = DiagnosticsConfig::getFrom(ApplicationConfig::global());
        diagnostics.setApplicationLoggerConfig(c.storedHex);
        diagnostics.saveTo(ApplicationConfig::global());
        EXPECT_TRUE(testkit::waitUntil([&] { return ApplicationLogger::global()->config() == c.expected; }));
        EXPECT_TRUE(testkit::waitUntil([&] {
            return DiagnosticsConfig::getFrom(ApplicationConfig::global()).applicationLoggerConfig() == c.expectedHex;
        }));
    }
}

TEST_F(ClientApplicationTest, qtsOwnFileDialogFollowsTheProgramsSchemeLightOrDark)
{
    MPalette *program = MPalette::global();
    // The palette is shared by the process, so tone and scheme are kept here and put back at the
    // end.
    const QColor tone = program->tone();
    const bool wasDark = program->isDark();
    struct Case
    {
        const char *scheme;
        bool dark;
    };
    // The third case returns from light to dark, which shows that colours of the scheme before do
    // not linger.
    for (const Case &c : {Case{"dark", true}, Case{"light", false}, Case{"dark again", true}}) {
        SCOPED_TRACE(c.scheme);
        if (c.dark)
            program->setDarkColors(QColor(0x40, 0x60, 0x80));
        else
            program->setLightColors(QColor(0x40, 0x60, 0x80));
        QFileDialog dialog(nullptr, QStringLiteral("Attach file"));
        // A native dialog would have no Qt widgets whose palette could be read.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isVisible(); }));
        // Qt can give a widget class a palette of its own, so the combo boxes are checked apart
        // from the dialog.
        const QList<QComboBox *> comboBoxes = dialog.findChildren<QComboBox *>();
        ASSERT_FALSE(comboBoxes.isEmpty());
        QList<QWidget *> widgets{&dialog};
        for (QComboBox *comboBox : comboBoxes)
            widgets.append(comboBox);
        for (QWidget *widget : widgets) {
            SCOPED_TRACE(widget->metaObject()->className());
            const QPalette &palette = widget->palette();
            // Dark backgrounds with light text, or the other way round: readable, and
            // the colours of the program.
            EXPECT_EQ(palette.color(QPalette::Window).lightness() < 128, c.dark);
            // Lightness runs from 0 to 255 and 128 splits it. A base of lightness 40 gives 40 <
            // 128, true, which matches a dark case; text of 220 gives false, which matches
            // !c.dark.
            EXPECT_EQ(palette.color(QPalette::Base).lightness() < 128, c.dark);
            EXPECT_EQ(palette.color(QPalette::WindowText).lightness() < 128, !c.dark);
            EXPECT_EQ(palette.color(QPalette::Text).lightness() < 128, !c.dark);
            // Being dark or light is not enough: a default dark palette would pass the checks
            // above, but not this comparison with the program's own colours.
            EXPECT_EQ(palette.color(QPalette::Window), program->qpalette().color(QPalette::Window));
            EXPECT_EQ(palette.color(QPalette::Base), program->qpalette().color(QPalette::Base));
        }
    }
    if (wasDark)
        program->setDarkColors(tone);
    else
        program->setLightColors(tone);
}

// The URL commands the processor took up, in order, as it logs them.
QStringList processedCommands(const testkit::LogCapture &log)
{
    const QString prefix = QStringLiteral("Processing URL command: ");
    QStringList commands;
    for (const QString &message : log.messages())
        if (message.startsWith(prefix))
            commands << message.mid(prefix.size());
    return commands;
}

// A second instance: a guard of its own in this process finds the first one's role taken
// and talks to it over the single-instance channel, as another process would.
class SecondInstance
{
public:
    // Holds only while the application's own guard has the primary role, so this object must be
    // created after it.
    SecondInstance() { EXPECT_TRUE(m_guard.isSecondary()); }
    void send(const QByteArray &command) { m_guard.sendMessage(command); }

private:
    SingleApplicationInstanceGuard m_guard;
};

TEST_F(ClientApplicationTest, aSecondInstancesCommandsRunInTheFirstOnceEachAndInOrder)
{
    MainWindow *window = buildMainWindow();
    ASSERT_NE(window, nullptr);
    // Starts capturing before anything is sent, so that no processed command is missed.
    testkit::LogCapture log;
    SecondInstance second;
    second.send("ombrix://command?action=activate&profile=one");
    second.send("ombrix://command?action=activate&profile=two");
    // Both channel messages must be through before the third command is opened by another route;
    // otherwise the expected order would be a matter of timing.
    ASSERT_TRUE(testkit::waitUntil([&] { return processedCommands(log).size() >= 2; }));
    // One the program opens itself goes to the processor, not to the desktop.
    QDesktopServices::openUrl(QUrl(QStringLiteral("ombrix://command?action=activate&profile=three")));
    // Waits on although the list may be complete: a command that runs twice would show up in this
    // time and break the exact comparison.
    testkit::processEventsFor(100);
    EXPECT_EQ(processedCommands(log), (QStringList{QStringLiteral("ombrix://command?action=activate&profile=one"),
                                                   QStringLiteral("ombrix://command?action=activate&profile=two"),
                                                   QStringLiteral("ombrix://command?action=activate&profile=three")}));

    // The window's receiver passes only "ombrix" URLs of the desktop services.
    auto *receiver = window->findChild<UrlCommandReceiver *>();
    ASSERT_NE(receiver, nullptr);
    // The slot is called directly here, so the filter is tested without the desktop. Two URLs go
    // in, and the spy must count one.
    QSignalSpy received(receiver, &UrlCommandReceiver::commandReceived);
    receiver->handleUrl(QUrl(QStringLiteral("https://example.com/?action=activate")));
    receiver->handleUrl(QUrl(QStringLiteral("ombrix://command?action=activate&profile=four")));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).at(0).toByteArray(), QByteArray("ombrix://command?action=activate&profile=four"));
}

// Sends one bad message at a time, followed by a good one, and reads from the log how far the bad
// one got: refused by the processor, or dropped by the receiver before it.
TEST_F(ClientApplicationTest, malformedCommandsOfASecondInstanceAreRefusedWithALogLine)
{
    buildMainWindow();
    testkit::LogCapture log;
    SecondInstance second;
    struct Case
    {
        const char *name;
        QByteArray message;
        // The warning that refuses it; none for what is no "ombrix" URL at all, which is
        // dropped before the processor.
        const char *refusal;
    };
    const Case cases[] = {
        {"unknown action", "ombrix://command?action=bogus", "Unsupported URL command: ombrix://command?action=bogus"},
        {"no action", "ombrix://command", "Unsupported URL command: ombrix://command"},
        {"login without a login or a profile", "ombrix://command?action=login",
         "Unsupported URL command: ombrix://command?action=login"},
        {"garbage after the scheme", QByteArray("ombrix:\x01\xff%zz?action=\xfe"), "Unsupported URL command: "},
        {"another scheme", "https://example.com/?action=activate", nullptr},
        {"no URL", QByteArray("\xff\xfe\x01", 3), nullptr},
        {"empty", QByteArray(), nullptr},
    };
    int marker = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // A well-formed command after it shows when the channel has delivered both.
        const QString after = QStringLiteral("ombrix://command?action=activate&profile=after%1").arg(++marker);
        second.send(c.message);
        second.send(after.toUtf8());
        ASSERT_TRUE(testkit::waitUntil([&] { return processedCommands(log).contains(after); }));
        const QStringList processed = processedCommands(log);
        // The processor logs a command before it refuses it, so an "ombrix" URL makes two entries
        // with its follow-up. A message dropped earlier leaves just the follow-up, one entry.
        EXPECT_EQ(processed.size(), c.refusal ? 2 : 1) << processed.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(processed.last(), after);
        bool refused = false;
        // Compared by its beginning, so the case with raw bytes needs to name only the fixed part
        // of the warning.
        for (const QString &warning : log.messages(QtWarningMsg))
            refused = refused || (c.refusal && warning.startsWith(QString::fromLatin1(c.refusal)));
        EXPECT_EQ(refused, c.refusal != nullptr) << log.messages(QtWarningMsg).join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(ClientApplicationTest, aCommandArrivingWhileTheWindowIsRebuiltRunsOnceInTheNewWindow)
{
    // The guarded pointer turns null when the old window is deleted, which is what the loop below
    // waits for.
    QPointer<MainWindow> oldWindow(buildMainWindow());
    ASSERT_FALSE(oldWindow.isNull());
    testkit::LogCapture log;
    app->startRecreatingMainWindow();
    // The turn that takes the old window away; the new one comes on a later turn.
    while (oldWindow)
        QCoreApplication::processEvents();
    // Proves that the command is sent in the gap, when no window and no receiver of one exists.
    ASSERT_EQ(app->mainWindow(), nullptr);
    // Emitted straight from the guard because a message over the channel might arrive only after
    // the new window is up. The application has to queue it until the new window asks for its
    // start-up commands.
    emit SingleApplicationInstanceGuard::global()->messageFromSecondary("ombrix://command?action=activate&profile=between");
    ASSERT_TRUE(testkit::waitUntil([&] { return app->mainWindow() && app->mainWindow()->isVisible(); }));
    // A separate wait, as the window handles its start-up commands on a turn after the one that
    // shows it.
    ASSERT_TRUE(testkit::waitUntil([&] { return !processedCommands(log).isEmpty(); }));

    // The new window alone takes what comes next: nothing runs twice.
    SecondInstance second;
    second.send("ombrix://command?action=activate&profile=later");
    // Two entries are enough to go on; the extra time below lets a repeated run of either command
    // appear before the exact comparison.
    ASSERT_TRUE(testkit::waitUntil([&] { return processedCommands(log).size() >= 2; }));
    testkit::processEventsFor(100);
    EXPECT_EQ(processedCommands(log), (QStringList{QStringLiteral("ombrix://command?action=activate&profile=between"),
                                                   QStringLiteral("ombrix://command?action=activate&profile=later")}));
}

} // namespace
