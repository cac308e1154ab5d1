#include "ClientApplication.h"
#include "MainWindow.h"
#include "TerminationSignalWatcher.h"

#include "ActivateUrlCommand.h"
#include "AppNotificationCenter.h"
#include "ClearCacheDialog.h"
#include "EmoticonConfig.h"
#include "ExecutionMonitor.h"
#include "MainWidget.h"
#include "application_config/ApplicationConfig.h"
#include "application_logger/ApplicationLogger.h"
#include "error_report/CrashReportDialog.h"
#include "misc/DistributionChannel.h"
#include "misc/RuntimeDirectory.h"
#include "typography/Typography.h"

#include <QDebug>
#include <QEvent>
#include <QUuid>

namespace {

const char *const NotificationApplicationId = "Quillmarsh.Ombrix.OmbrixClient";
const char *const NotificationApplicationUuid = "{6c1f0e52-3b7d-4f4e-9a51-0d8e2b7c4a93}";

// A first start has one profile, "default", with an empty login.
void ensureAProfile(ApplicationConfig *config)
{
    if (config->profiles().isEmpty())
        config->getOrCreateProfile(QStringLiteral("default"));
}

// A second instance hands its commands to the first one; true when it is to end.
bool forwardToPrimaryInstance(ClientApplication &app)
{
    const QStringList commands = app.args().urlCommands();
    if (commands.isEmpty() && DistributionChannel::isWeb())
        app.sendCommandToPrimaryInstance(ActivateUrlCommand(false).toUrl(false).toString().toUtf8());
    for (const QString &command : commands)
        app.sendCommandToPrimaryInstance(command.toUtf8());
    return !commands.isEmpty() || DistributionChannel::isWeb();
}

void deleteMainWindow(ClientApplication &app)
{
    delete app.mainWindow();
    // The profiles go now: each view context is deleted on a deferred turn.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    // Before Qt looks for it: a session without a desktop sets no runtime folder.
    RuntimeDirectory::ensure();
    // The names first: the logger places its folder by them.
    QCoreApplication::setOrganizationName(QStringLiteral("Ombrix"));
    QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
    ApplicationLogger::global();
    // Read while the application object connects to the display.
    Typography::loadSystemFontConfigurationInBackground();
    ExecutionMonitor::setCrashReportCallbackFunction([](const QString &report) { CrashReportDialog::show(report); });
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    ClientApplication app(argc, argv);
    // OpenGL contexts share their resources. Set before the application object, the
    // attribute makes Qt load OpenGL and create the shared context before anything else;
    // the application creates that context once its first window is painted.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    AppNotificationCenter::global()->registerApplication(QString::fromLatin1(NotificationApplicationId),
                                                         QUuid(NotificationApplicationUuid));
    EmoticonConfig::instance()->setEmoticonsSource(EmoticonConfig::EmojiFont);

    if (app.isSecondaryInstance() && forwardToPrimaryInstance(app))
        return 0;
    // Only the primary instance empties the cache; the window (and its databases) comes after.
    if (app.args().isClearCache() && !app.isSecondaryInstance()) {
        qInfo().noquote() << "Clearing the cache folder on request";
        ClearCacheDialog dialog(MainWidget::cacheFolderPath());
        dialog.exec();
    }
    ensureAProfile(ApplicationConfig::global());
    app.startRecreatingMainWindow();
    TerminationSignalWatcher terminationWatcher(&app);
    // The window goes first, as when the user quits: a window kept in the tray would
    // refuse the close that a plain quit sends it.
    QObject::connect(&terminationWatcher, &TerminationSignalWatcher::terminationRequested, &app, [&app] {
        if (MainWindow *mainWindow = app.mainWindow())
            mainWindow->deleteLater();
        else
            QCoreApplication::quit();
    });

    // The crash guard logs an exception that ends the event loop; the process then fails.
    int result = 0;
    if (ExecutionMonitor::execute([&result] { result = QApplication::exec(); }) != 0)
        result = 1;
    deleteMainWindow(app);
    return result;
}
