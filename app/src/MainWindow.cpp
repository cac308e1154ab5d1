#include "MainWindow.h"

#include "AboutDialog.h"
#include "AppContext.h"
#include "CentralTabWidget.h"
#include "ClientApplication.h"
#include "ClientApplicationResources.h"
#include "CoreActionsPopups.h"
#include "GlobalActionsImpl.h"
#include "MainWidget.h"
#include "MainWidgetsSummaryInfo.h"
#include "MeetingsView.h"
#include "OmbrixOptionsWidget.h"
#include "SystemTrayIcon.h"
#include "TaskBoardView.h"
#include "TestSuitePanel.h"
#include "application_config/ApplicationConfig.h"
#include "config_sections/GeneralConfig.h"
#include "MainMenuHandler.h"
#include "MainWindowTitleHandler.h"
#include "UrlCommandProcessor.h"
#include "UrlCommandReceiver.h"
#include "widgets/window/WidgetUtil.h"
#include "dpi/DpiInfo.h"

#include <QCloseEvent>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

std::optional<bool> systemTrayAvailableOverride;

// The views the core actions open from modules above theirs.
void registerCoreActionsPopups()
{
    CoreActionsPopups popups = CoreActionsPopups::registered();
    popups.showAboutDialog = &AboutDialog::popup;
    popups.showMeetings = &MeetingsView::popup;
    popups.showTestSuitePanel = &TestSuitePanel::popup;
    popups.showTaskBoard = &TaskBoardView::popup;
    CoreActionsPopups::setRegistered(popups);
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_appContext(new AppContext(this))
    , m_globalActions(new GlobalActionsImpl(m_appContext, this, this, this))
    , m_centralTabWidget(CentralTabWidget::createImpl(m_appContext, this))
{
    registerCoreActionsPopups();
    // The menus, the tray and the tab menus take the actions from the context.
    m_appContext->init(m_globalActions);
    setCentralWidget(m_centralTabWidget);
    setFocusProxy(m_centralTabWidget);
    m_summaryInfo = new MainWidgetsSummaryInfo(m_centralTabWidget, this);
    new MainWindowTitleHandler(this, m_centralTabWidget);
    new MainMenuHandler(this, m_centralTabWidget);
    if (isSystemTrayAvailable())
        m_trayIcon = new SystemTrayIcon(m_globalActions, this, m_summaryInfo, ClientApplicationResources::trayBaseImage());
    else
        QTimer::singleShot(0, this, [this] { WidgetUtil::showRaiseActivate(this); });
    resize(DpiInfo(this).dipToLogical(QSize(1100, 720)));
    // The options action, the login dialog's proxy link and the spell checker ask for
    // the options of a profile through the configuration.
    if (ApplicationConfig *config = ApplicationConfig::global())
        connect(config, &ApplicationConfig::showOptionsWidgetRequested, this,
                [this](Profile *profile, const QString &pageName) {
                    OmbrixOptionsWidget::popup(this, profile, pageName);
                });
    connectUrlCommands();
}

bool MainWindow::isSystemTrayAvailable()
{
    return systemTrayAvailableOverride.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void MainWindow::overrideSystemTrayAvailable(std::optional<bool> isAvailable)
{
    systemTrayAvailableOverride = isAvailable;
}

void MainWindow::setDisplayLanguage(Tr::LanguageId languageId)
{
    if (ClientApplication *app = ClientApplication::global())
        app->setDisplayLanguage(languageId);
}

void MainWindow::doSelfRestart(const QStringList &arguments)
{
    if (ClientApplication *app = ClientApplication::global())
        app->doSelfRestart(arguments);
}

void MainWindow::clearStorageCaches()
{
    for (MainWidget *mainWidget : m_centralTabWidget->mainWidgets())
        mainWidget->clearStorageCache();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (isSystemTrayAvailable() && GeneralConfig::getFrom(ApplicationConfig::global()).m_isMinimizeToSystemTrayOnClose) {
        event->ignore();
        WidgetUtil::toggleShowHide(this);
        return;
    }
    // The window closes; the last window closed ends the application.
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool wasMinimized = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized;
    if (isMinimized() && !wasMinimized && isSystemTrayAvailable()
        && GeneralConfig::getFrom(ApplicationConfig::global()).m_isMinimizeToSystemTrayOnMinimize)
        hide();
}

void MainWindow::connectUrlCommands()
{
    if (ClientApplication *app = ClientApplication::global())
        app->setMainWindow(this);
    m_urlCommandProcessor = new UrlCommandProcessor(m_appContext);
    auto *receiver = new UrlCommandReceiver(this);
    const auto run = [this](const QByteArray &command) {
        WidgetUtil::showRaiseActivate(this);
        m_urlCommandProcessor->process(command);
    };
    connect(receiver, &UrlCommandReceiver::commandReceived, this, run);
    connect(m_appContext, &AppContext::processUrlCommandRequested, this, run);
    QTimer::singleShot(0, this, [this, receiver] {
        const QList<QByteArray> commands = receiver->startupCommands();
        if (commands.isEmpty())
            return;
        WidgetUtil::showRaiseActivate(this);
        QTimer::singleShot(0, this, [this, commands] {
            for (const QByteArray &command : commands)
                m_urlCommandProcessor->process(command);
        });
    });
}

MainWindow::~MainWindow()
{
    delete m_trayIcon;
    // The pages go before the AppContext they use.
    delete m_centralTabWidget;
}
