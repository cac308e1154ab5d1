/*
 * Chooses the window's menu bar anew whenever the current tab, the visibility setting or the
 * current model's own user changes. A tab change first moves the model connection to the new page
 * and then rebuilds the bar, while the other two only rebuild. The page builds the bar, and the
 * window takes it over and disposes of the one before.
 */
#include "MainMenuHandler.h"

#include "MainMenuVisibilityWatcher.h"

#include "CentralTabWidget.h"
#include "MainWidget.h"
#include "Model.h"
#include "ModelEvents.h"
#include "AppContext.h"
#include "ViewContext.h"
#include "WelcomeWidget.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigUpdatedEvent.h"
#include "config_sections/GeneralConfig.h"
#include "widgets/misc/WindowDragger.h"

#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>

MainMenuHandler::MainMenuHandler(QMainWindow *mainWindow, CentralTabWidget *centralTabWidget)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
    , m_centralTabWidget(centralTabWidget)
{
    // Not stored, because the watcher makes the window its parent and lives as long as it does.
    new MainMenuVisibilityWatcher(mainWindow);
    connect(centralTabWidget, &QTabWidget::currentChanged, this, &MainMenuHandler::onCurrentMainWidgetChanged);
    connect(ApplicationConfig::global(), &ApplicationConfig::configUpdated, this, &MainMenuHandler::onConfigUpdated);
    // The tab that is already current sends no signal, so the first connection and the first bar
    // are made here.
    reconnectModel();
    refreshMainMenu();
}

void MainMenuHandler::reconnectModel()
{
    // Harmless on an empty connection, as on the first call. Without it, the model of a former tab
    // would go on causing rebuilds.
    disconnect(m_modelConnection);
    m_modelConnection = {};
    if (auto *mainWidget = qobject_cast<MainWidget *>(m_centralTabWidget->currentWidget())) {
        m_modelConnection = connect(mainWidget->viewContext()->model(), &Model::modelEvent, this,
                                    &MainMenuHandler::onModelEvent, Qt::UniqueConnection);
    }
}

void MainMenuHandler::refreshMainMenu()
{
    if (!GeneralConfig::getFrom(ApplicationConfig::global()).m_isMainMenuVisible) {
        // QMainWindow hides the old bar and deletes it later, so no pointer to it may be kept.
        m_mainWindow->setMenuBar(nullptr);
        if (m_mainWindow->layout())
            m_mainWindow->layout()->update();
        return;
    }
    // The menu bars are made of the window's global actions; none before they exist.
    if (!m_centralTabWidget->appContext()->globalActions())
        return;
    QWidget *current = m_centralTabWidget->currentWidget();
    QMenuBar *menuBar = nullptr;
    if (auto *mainWidget = qobject_cast<MainWidget *>(current))
        menuBar = mainWidget->createMenuBar(m_mainWindow);
    else if (auto *welcomeWidget = qobject_cast<WelcomeWidget *>(current))
        menuBar = welcomeWidget->createMenuBar(m_mainWindow);
    // A page that gives no bar leaves the present one in place.
    if (!menuBar)
        return;
    menuBar->setParent(nullptr);
    m_mainWindow->setMenuBar(menuBar);
    new WindowDragger(menuBar);
    if (m_mainWindow->layout())
        m_mainWindow->layout()->update();
}

void MainMenuHandler::onCurrentMainWidgetChanged()
{
    reconnectModel();
    refreshMainMenu();
}

void MainMenuHandler::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::MyUserCreated)
        refreshMainMenu();
}

void MainMenuHandler::onConfigUpdated(const ConfigUpdatedEvent &event)
{
    // The signal also comes for other settings, so old and new values are compared to avoid
    // needless rebuilds.
    if (GeneralConfig::getFrom(event.oldConfigSections()).m_isMainMenuVisible !=
        GeneralConfig::getFrom(event.newConfigSections()).m_isMainMenuVisible)
        refreshMainMenu();
}
