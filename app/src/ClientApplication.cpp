#include "ClientApplication.h"

#include "AppContext.h"
#include "ClientApplicationResources.h"
#include "DiagnosticsConfigurator.h"
#include "MainWindow.h"
#include "UrlCommandReceiver.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "config_sections/GeneralConfig.h"
#include "misc/DataLayerException.h"
#include "misc/DistributionChannel.h"
#include "mstyle/MStyle.h"
#include "palette/MPalette.h"
#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuard.h"
#include "single_instance_app_guard/desktop/SingleApplicationInstanceGuardImpl.h"
#include "typography/Typography.h"
#include "widgets/base/GestureInterceptor.h"
#include "widgets/window/WidgetUtil.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFileOpenEvent>
#include <QImageReader>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QProcess>
#include <QSharedMemory>
#include <QStyleFactory>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <QtGui/private/qopenglcontext_p.h>

#include <utility>

namespace {

// Commands wait in the queue only until a main window takes them.
constexpr int MaxPendingUrlCommands = 100;
// How long a restarted process waits for its predecessor to end.
constexpr int PredecessorTimeoutMs = 30000;

const char *const ApplicationVersion = "2.9.3.26120117";

bool startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments, QString());
}

ClientApplication::DetachedStarter detachedStarter = &startDetached;

// Qt asks every image format plugin whether it reads a format before it uses its own
// handler, so the first image of the process loads all of them: a menu bar's icon before
// the first window. A worker meets that first while this thread builds the window.
void loadImageFormatPluginsInBackground()
{
    QThreadPool::globalInstance()->start([] {
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader reader(&empty, "png");
        reader.canRead();
    });
}

} // namespace

ClientApplication::ClientApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The version first: "--version" prints it while the arguments are parsed.
    setApplicationVersion(QString::fromLatin1(ApplicationVersion));
    m_args = CommandLineArgs(QCoreApplication::arguments());
    CommandLineArgs::blankPasswords(argc, argv);
    loadImageFormatPluginsInBackground();
    // The settings every step below reads.
    Config::global();
    setStyle(MStyle::createInstance(QStyleFactory::create(style()->name())));
    // Widgets without a palette of their own, Qt's own dialogs among them, take the
    // program's colours, light or dark, rather than the style's light standard ones.
    const auto followProgramPalette = [] { QApplication::setPalette(MPalette::global()->qpalette()); };
    connect(MPalette::global(), &MPalette::changed, this, followProgramPalette);
    followProgramPalette();
    setFont(Typography::global()->basicApplicationFont());
    // The application ends through quitLater(), when the main window is destroyed.
    setQuitOnLastWindowClosed(false);
    setWindowIcon(ClientApplicationResources::applicationIcon());
    if (m_args.isSelfRestart())
        waitUntilPredecessorHasGone();
    createEarlyUrlCommandReceiver();
    new DiagnosticsConfigurator(this);
    Tr::setDisplayLanguage(GeneralConfig::getFrom(ApplicationConfig::global()).m_languageCode);
    GestureInterceptor::globalInstance();
}

ClientApplication::~ClientApplication()
{
    // Before the platform goes with the base class.
    if (m_openGLShareContext && qt_gl_global_share_context() == m_openGLShareContext)
        qt_gl_set_global_share_context(nullptr);
    delete m_openGLShareContext;
}

void ClientApplication::waitUntilPredecessorHasGone()
{
    if (DistributionChannel::isAppStore())
        return;
    // The primary holds the role's shared segment until it ends; attaching to a segment
    // whose owner crashed and detaching again removes it.
    const QDeadlineTimer deadline(PredecessorTimeoutMs);
    while (!deadline.hasExpired()) {
        QSharedMemory segment(SingleApplicationInstanceGuardImpl::uniqueApplicationId());
        if (!segment.attach(QSharedMemory::ReadOnly))
            return;
        segment.detach();
        QThread::msleep(100);
    }
    qWarning().noquote() << "The restarted application's predecessor is still running";
}

void ClientApplication::createEarlyUrlCommandReceiver()
{
    m_earlyUrlCommandReceiver = new UrlCommandReceiver(this);
    connect(m_earlyUrlCommandReceiver, &UrlCommandReceiver::commandReceived, this, [this](const QByteArray &command) {
        processOrQueueUrlCommand(QUrl::fromEncoded(command, QUrl::TolerantMode));
    });
}

bool ClientApplication::isSecondaryInstance() const
{
    if (DistributionChannel::isAppStore())
        return false;
    SingleApplicationInstanceGuard *guard = SingleApplicationInstanceGuard::global();
    return guard && guard->isSecondary();
}

void ClientApplication::startRecreatingMainWindow()
{
    QTimer::singleShot(0, this, [this] {
        if (m_mainWindow) {
            // A rebuild, not an end of the application.
            disconnect(m_mainWindow, &QObject::destroyed, this, &ClientApplication::quitLater);
            delete m_mainWindow.data();
            // The old profiles release their databases before the new window locks them.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QWidgetList topLevels = QApplication::topLevelWidgets();
            while (!topLevels.isEmpty()) {
                delete topLevels.first();
                const QWidgetList remaining = QApplication::topLevelWidgets();
                // A widget that will not go is left alone rather than looped on.
                if (remaining.size() >= topLevels.size())
                    break;
                topLevels = remaining;
            }
            // The old window's receiver is gone: until the new window has its own, commands
            // wait in the queue rather than being lost.
            if (!m_earlyUrlCommandReceiver)
                createEarlyUrlCommandReceiver();
        }
        QTimer::singleShot(0, this, &ClientApplication::ensureMainWindow);
    });
}

void ClientApplication::ensureMainWindow()
{
    if (m_mainWindow)
        return;
    auto *mainWindow = new MainWindow();
    // The window's constructor took over the URL commands (setMainWindow).
    m_mainWindow = mainWindow;
    connect(mainWindow, &QObject::destroyed, this, &ClientApplication::quitLater);
    const bool keepInTray = mainWindow->trayIcon() && m_args.isAutostart()
        && GeneralConfig::getFrom(ApplicationConfig::global()).m_isMinimizeToSystemTrayOnStartup;
    if (!keepInTray)
        QTimer::singleShot(0, mainWindow, [mainWindow] { WidgetUtil::showRaiseActivate(mainWindow); });
    if (!m_isDeferredStartupDone) {
        if (keepInTray)
            QTimer::singleShot(0, this, &ClientApplication::runDeferredStartup);
        else
            runDeferredStartupAfterFirstPaint(mainWindow);
    }
}

void ClientApplication::runDeferredStartupAfterFirstPaint(QWidget *window)
{
    m_firstPaintWatched = window;
    window->installEventFilter(this);
}

bool ClientApplication::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_firstPaintWatched && event->type() == QEvent::Paint) {
        m_firstPaintWatched->removeEventFilter(this);
        m_firstPaintWatched = nullptr;
        // The next turn: the frame being painted is shown first.
        QTimer::singleShot(0, this, &ClientApplication::runDeferredStartup);
    }
    return QApplication::eventFilter(watched, event);
}

void ClientApplication::runDeferredStartup()
{
    if (std::exchange(m_isDeferredStartupDone, true))
        return;
    if (testAttribute(Qt::AA_ShareOpenGLContexts) && !qt_gl_global_share_context()) {
        auto *context = new QOpenGLContext;
        context->setFormat(QSurfaceFormat::defaultFormat());
        // As Qt does it: without OpenGL the context stays invalid and nothing shares.
        context->create();
        m_openGLShareContext = context;
        qt_gl_set_global_share_context(context);
    }
}

void ClientApplication::quitLater()
{
    QTimer::singleShot(0, this, &QCoreApplication::quit);
}

void ClientApplication::setDetachedStarter(DetachedStarter starter)
{
    detachedStarter = starter ? starter : &startDetached;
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
    if (isSecondaryInstance())
        SingleApplicationInstanceGuard::global()->sendMessage(command);
}

void ClientApplication::setDisplayLanguage(Tr::LanguageId languageId)
{
    Tr::setDisplayLanguage(languageId);
    GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
    general.m_languageCode = languageId;
    general.saveTo(ApplicationConfig::global());
    // Not now: the request comes from an action of the window that is to go.
    startRecreatingMainWindow();
}

void ClientApplication::doSelfRestart(const QStringList &arguments)
{
    QStringList restartArguments = arguments;
    restartArguments.append(QStringLiteral("--is-self-restart"));
    if (!detachedStarter(QCoreApplication::applicationFilePath(), restartArguments))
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

MainWindow *ClientApplication::mainWindow() const
{
    return m_mainWindow.data();
}
