#include "ClientApplication.h"
#include "MainWindow.h"

#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"

#include <QDebug>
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
    Config config(nullptr);
    ensureAProfile(&config);

    std::unique_ptr<MainWindow> mainWindow;
    // The window is made on the second turn of the event loop.
    QTimer::singleShot(0, &app, [&] {
        QTimer::singleShot(0, &app, [&] {
            mainWindow = std::make_unique<MainWindow>();
            mainWindow->show();
        });
    });
    QApplication::setQuitOnLastWindowClosed(true);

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
    mainWindow.reset();
    return result;
}
