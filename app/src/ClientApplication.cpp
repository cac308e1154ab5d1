#include "ClientApplication.h"

#include "AppContext.h"
#include "MainWindow.h"
#include "UrlCommandReceiver.h"
#include "application_config/ApplicationConfig.h"
#include "config_sections/GeneralConfig.h"
#include "misc/DataLayerException.h"
#include "misc/DistributionChannel.h"
#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuard.h"

#include <QDebug>
#include <QFileOpenEvent>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <utility>

namespace {

// Commands wait in the queue only until a main window takes them.
constexpr int MaxPendingUrlCommands = 100;

} // namespace

ClientApplication::ClientApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_args(QCoreApplication::arguments())
{
    CommandLineArgs::blankPasswords(argc, argv);
    m_earlyUrlCommandReceiver = new UrlCommandReceiver(this);
    connect(m_earlyUrlCommandReceiver, &UrlCommandReceiver::commandReceived, this, [this](const QByteArray &command) {
        processOrQueueUrlCommand(QUrl::fromEncoded(command, QUrl::TolerantMode));
    });
}

void ClientApplication::setMainWindow(MainWindow *mainWindow)
{
    // The window's own receiver takes over the desktop's "ombrix" URLs.
    delete m_earlyUrlCommandReceiver.data();
    m_mainWindow = mainWindow;
}

void ClientApplication::processOrQueueUrlCommand(const QUrl &url)
{
    if (url.scheme() != QLatin1String("ombrix"))
        return;
    const QByteArray command = url.toEncoded();
    if (m_mainWindow)
        m_mainWindow->appContext()->processUrlCommand(command);
    else if (m_pendingUrlCommands.size() < MaxPendingUrlCommands)
        m_pendingUrlCommands.append(command);
    else
        qWarning().noquote() << "URL command dropped: too many wait for the main window";
}

QList<QByteArray> ClientApplication::takePendingUrlCommands()
{
    return std::exchange(m_pendingUrlCommands, {});
}

QStringList ClientApplication::takeCommandLineUrlCommands()
{
    if (std::exchange(m_areCommandLineUrlCommandsTaken, true))
        return {};
    return m_args.urlCommands();
}

void ClientApplication::sendCommandToPrimaryInstance(const QByteArray &command)
{
    SingleApplicationInstanceGuard *guard = SingleApplicationInstanceGuard::global();
    if (!DistributionChannel::isAppStore() && guard && guard->isSecondary())
        guard->sendMessage(command);
}

void ClientApplication::setDisplayLanguage(Tr::LanguageId languageId)
{
    Tr::setDisplayLanguage(languageId);
    GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
    general.m_languageCode = languageId;
    general.saveTo(ApplicationConfig::global());
    // Not now: the request comes from an action of the window that is to go.
    QTimer::singleShot(0, this, &ClientApplication::mainWindowRecreationRequested);
}

void ClientApplication::doSelfRestart(const QStringList &arguments)
{
    QStringList restartArguments = arguments;
    restartArguments.append(QStringLiteral("--is-self-restart"));
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), restartArguments, QString()))
        qCritical().noquote() << "Unable to start" << QCoreApplication::applicationFilePath();
    QCoreApplication::quit();
}

bool ClientApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        const QUrl url = static_cast<QFileOpenEvent *>(event)->url();
        if (url.scheme() == QLatin1String("ombrix")) {
            processOrQueueUrlCommand(url);
            return true;
        }
    }
    return QApplication::event(event);
}

ClientApplication *ClientApplication::global()
{
    return qobject_cast<ClientApplication *>(QCoreApplication::instance());
}

bool ClientApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const DataLayerException &e) {
        const QString text = e.toString();
        qCritical().noquote() << text;
        QMessageBox::critical(nullptr, QStringLiteral("DataLayerException"), text, QMessageBox::Ok);
        return false;
    }
}
