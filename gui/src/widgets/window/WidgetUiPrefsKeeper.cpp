/*
 * Turns the events of one window into loads and saves of a settings group. An event filter watches
 * the window, and a load has to finish before anything is written, so a window still being set up
 * cannot overwrite stored values. Load and save each build a UiPrefs for the current sub-key,
 * handle the window's own values first and then emit uiPrefsEvent, so that listeners can add
 * theirs to the same group.
 */
#include "widgets/window/WidgetUiPrefsKeeper.h"

#include "dpi/DpiInfo.h"

#include <QEvent>
#include <QWidget>

WidgetUiPrefsKeeper::WidgetUiPrefsKeeper(const QString &profileName, const QString &subKey,
                                         const QSize &defaultSizeInDip, const QSize &minimumSizeInDip,
                                         QWidget *window)
    : QObject(window)
    , m_profileName(profileName)
    , m_subKey(subKey)
    , m_defaultSizeInDip(defaultSizeInDip)
    , m_minimumSizeInDip(minimumSizeInDip)
    , m_window(window)
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(500);
    connect(&m_saveTimer, &QTimer::timeout, this, &WidgetUiPrefsKeeper::saveStateAndGeometry);
    window->installEventFilter(this);
}

// A negative width or height makes the load use the window's own size hints instead.
WidgetUiPrefsKeeper::WidgetUiPrefsKeeper(const QString &profileName, const QString &subKey, QWidget *window)
    : WidgetUiPrefsKeeper(profileName, subKey, QSize(-1, -1), QSize(-1, -1), window)
{
}

void WidgetUiPrefsKeeper::setSubKey(const QString &subKey)
{
    if (subKey == m_subKey)
        return;
    // Order matters: the current state goes under the old key before the new key's values are
    // applied to the window.
    saveStateAndGeometry();
    m_subKey = subKey;
    loadStateAndGeometry();
}

bool WidgetUiPrefsKeeper::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // Each further move or resize restarts the timer, so a drag ends in one write.
        if (m_loaded)
            m_saveTimer.start();
        break;
    case QEvent::Show:
        if (!m_firstShowSeen) {
            m_firstShowSeen = true;
            loadStateAndGeometry();
        }
        break;
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowStateChange:
        saveStateAndGeometry();
        break;
    default:
        break;
    }
    return false;
}

void WidgetUiPrefsKeeper::loadStateAndGeometry()
{
    const DpiInfo dpi(m_window);
    QSize defaultSize = m_defaultSizeInDip.width() < 0 || m_defaultSizeInDip.height() < 0
                            ? m_window->sizeHint()
                            : dpi.dipToLogical(m_defaultSizeInDip);
    QSize minimumSize = m_minimumSizeInDip.width() < 0 || m_minimumSizeInDip.height() < 0
                            ? m_window->minimumSizeHint()
                            : dpi.dipToLogical(m_minimumSizeInDip);
    const QSize upper = dpi.dipToLogicalSize(3200, 2000);
    const QSize lower = dpi.dipToLogicalSize(160, 160);
    // Limits are in dips: a default of 100 x 3000 becomes 160 x 2000.
    defaultSize = defaultSize.boundedTo(upper).expandedTo(lower);
    minimumSize = minimumSize.boundedTo(upper).expandedTo(lower);

    const UiPrefs prefs(m_profileName, m_subKey);
    prefs.loadWindowGeometry(defaultSize, minimumSize, m_window);
    m_window->setWindowState(
        Qt::WindowStates(prefs.getInt32(QString::fromLatin1(UiPrefs::windowStateSubKey), 0)));
    // The event points to a local object, so listeners must not keep the pointer.
    emit uiPrefsEvent(UiPrefsEvent{UiPrefsEvent::Loaded, &prefs});
    m_loaded = true;
}

void WidgetUiPrefsKeeper::saveStateAndGeometry()
{
    if (!m_loaded)
        return;
    m_saveTimer.stop();
    const UiPrefs prefs(m_profileName, m_subKey);
    const Qt::WindowStates state = m_window->windowState();
    prefs.setInt32(QString::fromLatin1(UiPrefs::windowStateSubKey), static_cast<int>(state));
    // A maximized, minimized or full-screen size is not stored, which keeps the last normal
    // geometry for restoring.
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        prefs.saveWindowGeometry(m_window);
    emit uiPrefsEvent(UiPrefsEvent{UiPrefsEvent::Saved, &prefs});
}
