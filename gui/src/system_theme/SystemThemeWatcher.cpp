/*
 * Reports a fixed light theme through the watcher's interface, and hooks the installation of the
 * desktop defaults into application startup. One shared watcher is created on first use and
 * deleted when the application object is torn down.
 */
#include "system_theme/SystemThemeWatcher.h"

#include "desktop/DesktopDefaultsInstaller.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

struct SystemThemeWatcherImplDummy
{
};

QPointer<SystemThemeWatcher> &globalWatcher()
{
    static QPointer<SystemThemeWatcher> watcher;
    return watcher;
}

void deleteGlobalWatcher()
{
    delete globalWatcher().data();
}

// Wherever the watcher is linked, the configuration's sections follow it.
void installDesktopDefaults()
{
    DesktopDefaultsInstaller::install();
}

} // namespace

// Runs when the QCoreApplication is constructed, not during static initialisation.
Q_COREAPP_STARTUP_FUNCTION(installDesktopDefaults)

SystemThemeWatcher::SystemThemeWatcher(QObject *parent)
    : QObject(parent)
    , m_impl(createImpl(this))
{
}

SystemThemeWatcher::~SystemThemeWatcher()
{
    destroyImpl(m_impl);
}

SystemThemeWatcher *SystemThemeWatcher::globalInstance()
{
    QPointer<SystemThemeWatcher> &watcher = globalWatcher();
    if (watcher.isNull()) {
        // The QPointer clears itself when the watcher is deleted, so a later call creates a new
        // one and the post routine may find null, which delete ignores.
        watcher = new SystemThemeWatcher(nullptr);
        qAddPostRoutine(deleteGlobalWatcher);
    }
    return watcher.data();
}

bool SystemThemeWatcher::isWatcherSupported()
{
    return false;
}

bool SystemThemeWatcher::isDarkTheme() const
{
    return false;
}

void SystemThemeWatcher::emitDarkThemeChanged(bool isDarkTheme)
{
    // Queued because createImpl calls this from the constructor: receivers connected before
    // control returns to the event loop still get the signal.
    QMetaObject::invokeMethod(this, "darkThemeChanged", Qt::QueuedConnection, Q_ARG(bool, isDarkTheme));
}

void *SystemThemeWatcher::createImpl(SystemThemeWatcher *watcher)
{
    auto *impl = new SystemThemeWatcherImplDummy;
    watcher->emitDarkThemeChanged(false);
    return impl;
}

void SystemThemeWatcher::destroyImpl(void *impl)
{
    delete static_cast<SystemThemeWatcherImplDummy *>(impl);
}
