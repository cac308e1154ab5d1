#pragma once

#include <QSystemTrayIcon>

class GlobalActions;
class SystemTrayIconDrawer;
class TraySummary;

// The tray icon of the main window: a click shows or hides the window, the context menu
// offers the same and quitting.
class SystemTrayIcon : public QSystemTrayIcon
{
    Q_OBJECT

public:
    SystemTrayIcon(GlobalActions *globalActions, QWidget *mainWindow, TraySummary *summary, const QImage &baseImage);

    GlobalActions *globalActions() const { return m_globalActions; }
    SystemTrayIconDrawer *drawer() const { return m_drawer; }

public slots:
    void onIconUpdated();
    void onActivated(QSystemTrayIcon::ActivationReason reason);

private:
    GlobalActions *m_globalActions;
    QWidget *m_mainWindow;
    SystemTrayIconDrawer *m_drawer;
};
