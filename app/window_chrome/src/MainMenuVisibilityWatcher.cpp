/*
 * Filters the window's key events and saves the menu setting as visible; the bar itself is built
 * by whoever listens to the configuration.
 */
#include "MainMenuVisibilityWatcher.h"

#include "application_config/ApplicationConfig.h"
#include "config_sections/GeneralConfig.h"

#include <QKeyEvent>
#include <QMainWindow>

MainMenuVisibilityWatcher::MainMenuVisibilityWatcher(QMainWindow *mainWindow)
    : QObject(mainWindow)
{
    mainWindow->installEventFilter(this);
}

bool MainMenuVisibilityWatcher::check(const QKeyEvent *event) const
{
    // Alt may or may not be reported as its own modifier, so both forms count.
    return event->key() == Qt::Key_Alt &&
           (event->modifiers() == Qt::AltModifier || event->modifiers() == Qt::NoModifier);
}

bool MainMenuVisibilityWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != parent())
        return false;
    if (event->type() == QEvent::KeyPress) {
        // Each key press overwrites the flag, so F pressed while Alt is held clears it and the
        // later Alt release does nothing.
        m_isLoneAltDown = check(static_cast<QKeyEvent *>(event));
    } else if (event->type() == QEvent::KeyRelease && m_isLoneAltDown && check(static_cast<QKeyEvent *>(event))) {
        GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
        if (!general.m_isMainMenuVisible) {
            general.m_isMainMenuVisible = true;
            general.saveTo(ApplicationConfig::global());
        }
        m_isLoneAltDown = false;
    }
    // The event is only observed and still reaches the window.
    return false;
}
