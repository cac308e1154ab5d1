#include "ClientApplication.h"
#include "ClientApplicationResources.h"
#include "GlobalActionsImpl.h"
#include "MainWindow.h"

#include "application_config/ApplicationConfig.h"
#include "application_logger/ApplicationLogger.h"
#include "application_logger/ApplicationLoggerConfig.h"
#include "config_sections/DiagnosticsConfig.h"
#include "config_sections/GeneralConfig.h"

#include "testkit/EventLoopWait.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QOpenGLContext>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct StartedProcess
{
    QString program;
    QStringList arguments;
};

StartedProcess startedProcess;

bool recordDetachedStart(const QString &program, const QStringList &arguments)
{
    startedProcess = {program, arguments};
    return true;
}

class ClientApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = ClientApplication::global();
        ASSERT_NE(app, nullptr);
        MainWindow::overrideSystemTrayAvailable(false);
    }

    void TearDown() override
    {
        if (MainWindow *window = app->mainWindow()) {
            // Gone here without ending the application for the next test.
            QObject::disconnect(window, &QObject::destroyed, app, &ClientApplication::quitLater);
            delete window;
        }
        testkit::processEventsFor(20);
        ClientApplication::setDetachedStarter(nullptr);
        MainWindow::overrideSystemTrayAvailable(std::nullopt);
        setLanguage(Tr::English);
    }

    static void setLanguage(Tr::LanguageId languageId)
    {
        Tr::setDisplayLanguage(languageId);
        GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
        general.m_languageCode = languageId;
        general.saveTo(ApplicationConfig::global());
    }

    MainWindow *buildMainWindow()
    {
        app->startRecreatingMainWindow();
        EXPECT_TRUE(testkit::waitUntil([&] { return app->mainWindow() && app->mainWindow()->isVisible(); }));
        return app->mainWindow();
    }

    // Runs the application's event loop for at most the time: true when the application
    // quit on its own before.
    static bool quitsWithin(int milliseconds)
    {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [] { QCoreApplication::exit(7); });
        timer.start(milliseconds);
        return QApplication::exec() != 7;
    }

    ClientApplication *app = nullptr;
};

TEST_F(ClientApplicationTest, theFirstWindowIsBuiltLaterAndShown)
{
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
    if (!app->isDeferredStartupDone())
        EXPECT_EQ(QOpenGLContext::globalShareContext(), nullptr);
    MainWindow *window = buildMainWindow();
    ASSERT_NE(window, nullptr);
    window->repaint();
    ASSERT_TRUE(testkit::waitUntil([&] { return app->isDeferredStartupDone(); }));
    QOpenGLContext *shared = QOpenGLContext::globalShareContext();
    EXPECT_NE(shared, nullptr);
    // Once per process: a rebuilt window keeps the context.
    app->startRecreatingMainWindow();
    ASSERT_TRUE(testkit::waitUntil([&] { return app->mainWindow() && app->mainWindow() != window; }));
    EXPECT_EQ(QOpenGLContext::globalShareContext(), shared);
}

TEST_F(ClientApplicationTest, aNewDisplayLanguageRebuildsEveryWindowWithoutQuitting)
{
    QPointer<MainWindow> oldWindow(buildMainWindow());
    ASSERT_FALSE(oldWindow.isNull());
    const QString englishQuit = oldWindow->globalActions()->quitAction()->text();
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
    QTimer::singleShot(0, german, &QAction::trigger);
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
    ClientApplication::setDetachedStarter(&recordDetachedStart);
    buildMainWindow();
    startedProcess = {};
    // From inside the event loop, as the action does it.
    QTimer::singleShot(0, app, [this] { app->doSelfRestart({QStringLiteral("--clear-cache")}); });
    EXPECT_TRUE(quitsWithin(5000));
    EXPECT_EQ(startedProcess.program, QCoreApplication::applicationFilePath());
    EXPECT_EQ(startedProcess.arguments, (QStringList{QStringLiteral("--clear-cache"), QStringLiteral("--is-self-restart")}));
}

TEST_F(ClientApplicationTest, closingTheWindowWithoutATrayEndsTheApplication)
{
    QPointer<MainWindow> window(buildMainWindow());
    ASSERT_FALSE(window.isNull());
    QTimer::singleShot(0, window, &QWidget::close);
    EXPECT_TRUE(quitsWithin(5000));
    EXPECT_TRUE(window.isNull());
}

TEST_F(ClientApplicationTest, theLoggerFollowsTheStoredConfiguration)
{
    // The first start stored a quiet configuration and gave it to the logger.
    const ApplicationLoggerConfig firstStart(false, false, LogSeverity::Debug, 1024 * 1024, 10, false, QString(),
                                             QString());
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
    const ApplicationLoggerConfig warnings(false, true, LogSeverity::Warning, 2 * 1024 * 1024, 3, false, QString(),
                                           QString());
    const Case cases[] = {
        {"a stored change is applied", warnings.toHex(), warnings, warnings.toHex()},
        {"an undecodable text is replaced", QStringLiteral("zz-not-hex"), firstStart, firstStart.toHex()},
        {"an empty text is replaced", QString(), firstStart, firstStart.toHex()},
    };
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

} // namespace
