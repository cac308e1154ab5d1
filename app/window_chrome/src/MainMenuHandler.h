#pragma once

#include <QMetaObject>
#include <QObject>

class CentralTabWidget;
class ConfigUpdatedEvent;
class ModelEvent;
class QMainWindow;

// Gives the window the menu bar of the current tab's page, or none while the main menu
// is switched off; rebuilt when the tab changes, the setting changes or my user appears.
class MainMenuHandler : public QObject
{
    Q_OBJECT

public:
    MainMenuHandler(QMainWindow *mainWindow, CentralTabWidget *centralTabWidget);

    void reconnectModel();
    void refreshMainMenu();

private slots:
    void onCurrentMainWidgetChanged();
    void onModelEvent(const ModelEvent &event);
    void onConfigUpdated(const ConfigUpdatedEvent &event);

private:
    QMainWindow *m_mainWindow;
    CentralTabWidget *m_centralTabWidget;
    QMetaObject::Connection m_modelConnection;
};
