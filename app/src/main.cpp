#include "ClientApplication.h"
#include "MainWindow.h"
#include "TerminationSignalWatcher.h"

#include "ActivateUrlCommand.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "misc/DistributionChannel.h"
#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuard.h"

#include <QDebug>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

// A first start has one profile, "default", with an empty login.
void ensureAProfile(ApplicationConfig *config)
{
    if (config->profiles().isEmpty())
        config->getOrCreateProfile(QStringLiteral("default"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
    QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
    ClientApplication app(argc, argv);
    // A second instance hands its commands to the first one and ends.
    if (SingleApplicationInstanceGuard *guard = SingleApplicationInstanceGuard::global(); guard && guard->isSecondary()) {
        const QStringList commands = app.args().urlCommands();
        if (commands.isEmpty() && DistributionChannel::isWeb())
            app.sendCommandToPrimaryInstance(ActivateUrlCommand(false).toUrl(false).toString().toUtf8());
        for (const QString &command : commands)
            app.sendCommandToPrimaryInstance(command.toUtf8());
        if (!commands.isEmpty() || DistributionChannel::isWeb())
            return 0;
    }
    Config config(nullptr);
    ensureAProfile(&config);

    std::unique_ptr<MainWindow> mainWindow;
    const auto makeMainWindow = [&] {
        if (mainWindow) {
            // The old window's profiles release their databases before the new ones lock them.
            QApplication::setQuitOnLastWindowClosed(false);
            mainWindow.reset();
            for (int i = 0; i < 3; ++i)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        mainWindow = std::make_unique<MainWindow>();
        mainWindow->show();
        QApplication::setQuitOnLastWindowClosed(true);
    };
    // The window is made on the second turn of the event loop.
    QTimer::singleShot(0, &app, [&] { QTimer::singleShot(0, &app, makeMainWindow); });
    // A new display language: every text of the window is made anew.
    QObject::connect(&app, &ClientApplication::mainWindowRecreationRequested, &app, makeMainWindow);
    QApplication::setQuitOnLastWindowClosed(true);
    TerminationSignalWatcher terminationWatcher(&app);
    QObject::connect(&terminationWatcher, &TerminationSignalWatcher::terminationRequested, &app,
                     &QCoreApplication::quit);

    int result = 0;
    try {
        result = QApplication::exec();
    } catch (const std::exception &e) {
        qCritical().noquote() << "The event loop ended by an exception:" << e.what();
        result = 1;
    } catch (...) {
        qCritical().noquote() << "The event loop ended by an exception";
        result = 1;
    }
    // The profiles go now: each view context is deleted on a deferred turn.
    mainWindow.reset();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
