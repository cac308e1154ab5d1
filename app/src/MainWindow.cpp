/*
 * Builds the client's window around a tab widget of profile pages and ties it to the stored
 * configuration, the system theme, the tray and incoming URL commands. The constructor makes the
 * AppContext first, since actions, pages and URL commands work through it. From then on signals
 * drive the window: a tab change or a changed setting rebuilds the status bar, and a theme change
 * is written back to the configuration. Close and minimise look up the tray and the settings at
 * the time of the event, so a changed option counts at once.
 */
#include "MainWindow.h"

#include "AboutDialog.h"
#include "AppContext.h"
#include "CentralTabWidget.h"
#include "ClientApplication.h"
#include "ClientApplicationIconBadge.h"
#include "ClientApplicationResources.h"
#include "CoreActionsPopups.h"
#include "GlobalActionsImpl.h"
#include "MainWidget.h"
#include "MainWidgetsSummaryInfo.h"
#include "MainWindowUiPrefsKeeper.h"
#include "PaletteConfigWatcher.h"
#include "ProfileManager.h"
#include "ProfileManagerNeedsImpl.h"
#include "StatusBar.h"
#include "MeetingsView.h"
#include "OmbrixOptionsWidget.h"
#include "SystemTrayIcon.h"
#include "TaskBoardView.h"
#include "TestSuitePanel.h"
#include "UpdateChecker.h"
#include "UpdateCheckerConfig.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "application_permissions/StartupManager.h"
#include "config_sections/GeneralConfig.h"
#include "config_sections/PaletteConfig.h"
#include "system_theme/SystemThemeWatcher.h"
#include "widgets/base/MPaletteWatcher.h"
#include "widgets/carousel/CarouselWidget.h"
#include "widgets/overlay_widget/OverlayWidget.h"
#include "MainMenuHandler.h"
#include "MainWindowTitleHandler.h"
#include "UrlCommandProcessor.h"
#include "ViewContext.h"
#include "UrlCommandReceiver.h"
#include "widgets/window/WidgetUtil.h"
#include "dpi/DpiInfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QDebug>
#include <QScroller>
#include <QScrollerProperties>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// Shared by the whole process and empty by default. The constructor asks once whether to make a
// tray icon, so an override must be set before the window is built.
std::optional<bool> systemTrayAvailableOverride;

// The views the core actions open from modules above theirs.
void registerCoreActionsPopups()
{
    // Starts from what is registered and writes the whole set back, so entries other than the four
    // below keep their value.
    CoreActionsPopups popups = CoreActionsPopups::registered();
    popups.showAboutDialog = &AboutDialog::popup;
    popups.showMeetings = &MeetingsView::popup;
    popups.showTestSuitePanel = &TestSuitePanel::popup;
    popups.showTaskBoard = &TaskBoardView::popup;
    CoreActionsPopups::setRegistered(popups);
}

} // namespace

// The initialisers run in the order the members are declared, and the later two take m_appContext,
// so it must stay declared first. In the body the summary info has to exist before the badge and
// the tray icon, which are handed it.
MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_appContext(new AppContext(this))
    , m_globalActions(new GlobalActionsImpl(m_appContext, this, this, this))
    , m_centralTabWidget(CentralTabWidget::createImpl(m_appContext, this))
{
    registerCoreActionsPopups();
    m_profileManager = new ProfileManager(new ProfileManagerNeedsImpl(m_appContext, this), this);
    // The menus, the tray and the tab menus take the actions from the context.
    m_appContext->init(m_globalActions);
    setupDefaultScrollerProperties();
    setCentralWidget(m_centralTabWidget);
    setFocusProxy(m_centralTabWidget);
    connect(m_centralTabWidget, &CentralTabWidget::currentChanged, this, &MainWindow::onCurrentMainWidgetChanged);
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this, &MainWindow::onConfigUpdated);
    m_summaryInfo = new MainWidgetsSummaryInfo(m_centralTabWidget, this);
    m_iconBadge = new ClientApplicationIconBadge(m_summaryInfo, this, this);
    new MainWindowTitleHandler(this, m_centralTabWidget);
    new MainMenuHandler(this, m_centralTabWidget);
    const GeneralConfig &general = GeneralConfig::getFrom(ApplicationConfig::global());
    // Without a tray there is no icon to bring the window up, so it shows itself on the next turn
    // of the event loop, when construction is over.
    if (isSystemTrayAvailable())
        m_trayIcon = new SystemTrayIcon(m_globalActions, this, m_summaryInfo, ClientApplicationResources::trayBaseImage());
    else
        QTimer::singleShot(0, this, [this] { WidgetUtil::showRaiseActivate(this); });
    // Applied at each construction too, because onConfigUpdated acts on changes alone and would
    // not correct a system entry that differs from the stored setting.
    StartupManager::setAutomaticStartupEnabled(general.m_isStartWhenOperatingSystemStarts);
    // Called by hand because the tab widget existed before its signal was connected; the first tab
    // still needs its status bar.
    onCurrentMainWidgetChanged();
    m_uiPrefsKeeper = new MainWindowUiPrefsKeeper(this);
    new PaletteConfigWatcher(this);
    new MPaletteWatcher(this);
    connect(SystemThemeWatcher::globalInstance(), &SystemThemeWatcher::darkThemeChanged, this,
            &MainWindow::onSystemThemeChanged);
    // The options action, the login dialog's proxy link and the spell checker ask for
    // the options of a profile through the configuration.
    connect(ApplicationConfig::global(), &ApplicationConfig::showOptionsWidgetRequested, this,
            &MainWindow::onShowOptionsWidgetRequested);
    connectUrlCommands();
    // The answer goes through the caller's pointer while the signal is being emitted, so this
    // connection must stay a direct one: a queued slot would write after the caller has read.
    connect(m_appContext, &AppContext::profileManagerRequested, this,
            [this](ProfileManager **out) { *out = m_profileManager; });
    ApplicationConfig::global()->registerCommonConfigSection(UpdateCheckerConfig());
    if (UpdateCheckerConfig::getFrom(ApplicationConfig::global()).isAutoCheckForUpdatesEnabled()) {
        qDebug().noquote() << "Start auto update.";
        UpdateChecker::instance(m_appContext)->startBackgroundCheck();
    }
}

void MainWindow::setupDefaultScrollerProperties()
{
    // These defaults reach scrollers created from now on; an existing one keeps its own.
    // Velocities are in metres per second, times in seconds.
    QScrollerProperties properties;
    properties.setScrollMetric(QScrollerProperties::MaximumVelocity, 0.8);
    properties.setScrollMetric(QScrollerProperties::DragVelocitySmoothingFactor, 0.9);
    properties.setScrollMetric(QScrollerProperties::DecelerationFactor, 0.25);
    // With zero, a tap on moving content stops it and is not passed on as a click.
    properties.setScrollMetric(QScrollerProperties::MaximumClickThroughVelocity, 0);
    // A flick shorter than 0.2 seconds on content still moving multiplies its speed by 1.5, so 0.4
    // becomes 0.6.
    properties.setScrollMetric(QScrollerProperties::AcceleratingFlickMaximumTime, 0.2);
    properties.setScrollMetric(QScrollerProperties::AcceleratingFlickSpeedupFactor, 1.5);
    QScrollerProperties::setDefaultScrollerProperties(properties);
}

void MainWindow::onCurrentMainWidgetChanged()
{
    refreshStatusBar();
    emit currentMainWidgetChanged();
}

void MainWindow::refreshStatusBar()
{
    // QMainWindow deletes the status bar it replaces.
    auto *mainWidget = qobject_cast<MainWidget *>(m_centralTabWidget->currentWidget());
    // The cast gives null both for a tab without a main widget and for no tab at all; either way
    // the bar is removed.
    if (mainWidget && GeneralConfig::getFrom(ApplicationConfig::global()).m_isStatusBarVisible)
        setStatusBar(StatusBar::createImpl(mainWidget->viewContext(), this));
    else
        setStatusBar(nullptr);
}

// Compares the old and new sections, so that saving unrelated settings neither touches the
// start-up entry nor rebuilds the status bar.
void MainWindow::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    const GeneralConfig &oldGeneral = GeneralConfig::getFrom(event.oldConfigSections());
    const GeneralConfig &newGeneral = GeneralConfig::getFrom(event.newConfigSections());
    if (oldGeneral.m_isStartWhenOperatingSystemStarts != newGeneral.m_isStartWhenOperatingSystemStarts)
        StartupManager::setAutomaticStartupEnabled(newGeneral.m_isStartWhenOperatingSystemStarts);
    if (oldGeneral.m_isStatusBarVisible != newGeneral.m_isStatusBarVisible)
        refreshStatusBar();
}

void MainWindow::onShowOptionsWidgetRequested(Profile *profile, const QString &pageName)
{
    // Over the window that holds the profile's main widget, else over this one.
    QWidget *host = this;
    for (MainWidget *mainWidget : m_centralTabWidget->mainWidgets()) {
        if (mainWidget->viewContext()->profile() == profile)
            host = mainWidget->window();
    }
    OmbrixOptionsWidget::popup(host, profile, pageName);
}

void MainWindow::onSystemThemeChanged(bool isDarkTheme)
{
    PaletteConfig palette = PaletteConfig::getFrom(ApplicationConfig::global());
    // While the palette does not follow the system, the stored dark or light choice must survive a
    // theme change, so nothing is saved.
    if (!palette.m_useSystemMode)
        return;
    palette.m_isDarkMode = isDarkTheme;
    palette.saveTo(ApplicationConfig::global());
}

bool MainWindow::isSystemTrayAvailable()
{
    // An override of false counts as an answer too; only an empty one lets the desktop's answer
    // through.
    return systemTrayAvailableOverride.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void MainWindow::overrideSystemTrayAvailable(std::optional<bool> isAvailable)
{
    systemTrayAvailableOverride = isAvailable;
}

void MainWindow::setDisplayLanguage(Tr::LanguageId languageId)
{
    // Left to the application object, which outlives this window: a new language replaces the
    // window. Without that object the request is dropped.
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
        // An ignored close keeps the window and its pages alive for the tray icon to bring back.
        event->ignore();
        WidgetUtil::toggleShowHide(this);
        return;
    }
    // The window goes; its destruction ends the application.
    setAttribute(Qt::WA_DeleteOnClose);
    // Qt looks at the delete attribute after this handler has returned with the event accepted, so
    // setting it this late is enough.
    QMainWindow::closeEvent(event);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Only the step into the minimised state hides the window. Going from minimised to minimised
    // and maximised also raises this event, but the old state already has the flag, so nothing
    // happens.
    const bool wasMinimized = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowMinimized;
    if (isMinimized() && !wasMinimized && isSystemTrayAvailable()
        && GeneralConfig::getFrom(ApplicationConfig::global()).m_isMinimizeToSystemTrayOnMinimize)
        hide();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    QMainWindow::keyPressEvent(event);
    // A Back that a carousel or overlay ignores comes up here again: it is theirs to answer.
    if (event->key() != Qt::Key_Back || m_isForwardingBackKey) {
        event->ignore();
        return;
    }
    // One press does one thing: it hides the keyboard, else closes a popup, else goes back in the
    // page, else closes the window.
    event->accept();
    QInputMethod *inputMethod = QGuiApplication::inputMethod();
    if (inputMethod->isVisible() || inputMethod->isAnimating()) {
        inputMethod->hide();
        return;
    }
    if (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        return;
    }
    // The first carousel or overlay between the centre of the window and the window that
    // takes the key goes back itself.
    for (QWidget *widget = childAt(rect().center()); widget && widget != this; widget = widget->parentWidget()) {
        if (!qobject_cast<CarouselWidget *>(widget) && !qobject_cast<OverlayWidget *>(widget))
            continue;
        // A key event starts out accepted, and Qt offers an ignored one to the parents in turn, up
        // to this window.
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, event->modifiers());
        // Without the flag, an ignored Back arriving here would start the same search from the
        // centre again and recurse without end.
        m_isForwardingBackKey = true;
        QCoreApplication::sendEvent(widget, &back);
        m_isForwardingBackKey = false;
        if (back.isAccepted())
            return;
    }
    // Goes through closeEvent, so the tray setting applies to Back as well.
    close();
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
    // Two turns: the first fetches the waiting commands and raises the window, the second runs
    // them once that request is out. Both timers are bound to the window, so neither fires after
    // it is gone.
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
    // The tray icon was given the actions and the summary info, so it goes while both exist. The
    // pointer is null without a tray, which delete accepts.
    delete m_trayIcon;
    // The pages go before the AppContext they use.
    delete m_centralTabWidget;
}
