/*
 * Keeps one list of windows, master included, in order of activation, and replays it when the
 * master is shown. Activation events move a window to the end of the list; a Show of the master
 * queues doShow, which walks the list from front to back. The slaves are not owned: each leaves
 * the list when it is destroyed, while the repeater goes with its master.
 */
#include "widgets/common/WindowShowHideRepeater.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

WindowShowHideRepeater *WindowShowHideRepeater::instance(QWidget *masterWindow)
{
    if (!masterWindow) {
        qCritical() << "masterWindow == nullptr";
        return nullptr;
    }
    auto *found = masterWindow->findChild<WindowShowHideRepeater *>(QString(), Qt::FindDirectChildrenOnly);
    return found ? found : new WindowShowHideRepeater(masterWindow);
}

WindowShowHideRepeater::WindowShowHideRepeater(QWidget *masterWindow)
    : QObject(masterWindow)
    , m_masterWindow(masterWindow)
    , m_windows{masterWindow}
{
    masterWindow->installEventFilter(this);
}

void WindowShowHideRepeater::addSlaveWindow(QWidget *slaveWindow)
{
    if (!slaveWindow) {
        qCritical() << "slaveWindow == nullptr";
        return;
    }
    // The master is in the list from the start, so it is refused here too.
    if (m_windows.contains(slaveWindow)) {
        qCritical() << "This slaveWindow already added";
        return;
    }
    m_windows.append(slaveWindow);
    slaveWindow->installEventFilter(this);
    connect(slaveWindow, &QObject::destroyed, this, &WindowShowHideRepeater::onSlaveWindowDestroyed);
}

bool WindowShowHideRepeater::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate: {
        // Activations between the master's Show and the end of doShow must not reorder the list
        // being replayed.
        if (m_showPending)
            break;
        const auto index = m_windows.indexOf(static_cast<QWidget *>(watched));
        // With master M and slaves A and B, activating A turns M, A, B into M, B, A.
        if (index >= 0 && index != m_windows.size() - 1)
            m_windows.move(index, m_windows.size() - 1);
        break;
    }
    case QEvent::Show:
        if (watched == m_masterWindow && !m_showPending) {
            m_showPending = true;
            QTimer::singleShot(0, this, &WindowShowHideRepeater::doShow);
        }
        break;
    case QEvent::Hide:
        if (watched == m_masterWindow && !m_masterWindow->isMinimized()) {
            for (QWidget *window : std::as_const(m_windows)) {
                if (window != m_masterWindow)
                    window->hide();
            }
        }
        break;
    default:
        break;
    }
    return false;
}

void WindowShowHideRepeater::doShow()
{
    // Copy: showing a window can destroy another one.
    const QList<QWidget *> windows = m_windows;
    for (QWidget *window : windows) {
        if (!m_windows.contains(window))
            continue;
        window->show();
        window->raise();
        window->activateWindow();
    }
    m_showPending = false;
}

void WindowShowHideRepeater::onSlaveWindowDestroyed(QObject *object)
{
    // The object is already past its QWidget destructor, so the pointer is only compared;
    // qobject_cast would give null.
    m_windows.removeAll(static_cast<QWidget *>(object));
}
