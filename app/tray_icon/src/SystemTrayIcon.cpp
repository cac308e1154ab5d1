/*
 * Joins the tray icon to its drawer and to the main window. The drawer announces a new picture and
 * the icon copies it, while activations go the other way, to the window or a new menu.
 */
#include "SystemTrayIcon.h"

#include "SystemTrayIconContextMenu.h"
#include "SystemTrayIconDrawer.h"
#include "widgets/window/WidgetUtil.h"

SystemTrayIcon::SystemTrayIcon(GlobalActions *globalActions, QWidget *mainWindow, TraySummary *summary,
                               const QImage &baseImage)
    : QSystemTrayIcon(mainWindow)
    , m_globalActions(globalActions)
    , m_mainWindow(mainWindow)
    , m_drawer(new SystemTrayIconDrawer(summary, baseImage, this))
{
    // The drawer has drawn its first picture in its constructor, so an icon is in place before
    // setVisible(true).
    setIcon(m_drawer->icon());
    connect(m_drawer, &SystemTrayIconDrawer::iconUpdated, this, &SystemTrayIcon::onIconUpdated);
    connect(this, &QSystemTrayIcon::activated, this, &SystemTrayIcon::onActivated);
    setVisible(true);
}

void SystemTrayIcon::onIconUpdated()
{
    setIcon(m_drawer->icon());
}

void SystemTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
        (new SystemTrayIconContextMenu(this))->popup();
        break;
    // A double or middle click falls to the default branch and does nothing.
    case QSystemTrayIcon::Trigger:
        WidgetUtil::toggleShowHide(m_mainWindow);
        break;
    default:
        break;
    }
}
