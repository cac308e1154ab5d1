/*
 * Watches the native window behind one top-level widget and emits changed() when the DpiInfo
 * computed for it differs from the stored one. Screen switches, signals of the current screen and
 * two window events all end in checkDpiUpdated(), which compares before it emits, so overlapping
 * triggers cause no repeated signal.
 */
#include "impl/DpiChangeNotifier.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace screen_sharing_gui_impl {

DpiChangeNotifier *DpiChangeNotifier::instance(QWidget *widget)
{
    QWidget *window = widget->window();
    if (auto *notifier = window->findChild<DpiChangeNotifier *>(QString(), Qt::FindDirectChildrenOnly))
        return notifier;
    return new DpiChangeNotifier(window);
}

DpiChangeNotifier::DpiChangeNotifier(QWidget *window)
    : QObject(window)
{
    // Forces the native window into existence; until then windowHandle() can be null and there
    // would be nothing to watch.
    window->winId();
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    handle->installEventFilter(this);
    connect(handle, &QWindow::screenChanged, this, &DpiChangeNotifier::onScreenChanged);
    // Fills m_dpiInfo before instance() returns; nobody can be connected to changed() yet.
    onScreenChanged(handle->screen());
}

void DpiChangeNotifier::onScreenChanged(QScreen *screen)
{
    // Without this, later changes of the screen just left would still trigger checks.
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    if (screen) {
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &DpiChangeNotifier::checkDpiUpdated);
        // Qt 6.4 sends no device-pixel-ratio event; a screen's ratio changes with its
        // physical DPI or geometry.
        connect(screen, &QScreen::physicalDotsPerInchChanged, this, &DpiChangeNotifier::checkDpiUpdated);
        connect(screen, &QScreen::geometryChanged, this, &DpiChangeNotifier::checkDpiUpdated);
    }
    checkDpiUpdated();
}

void DpiChangeNotifier::checkDpiUpdated()
{
    auto *window = static_cast<QWidget *>(parent());
    const DpiInfo dpiInfo(window);
    if (dpiInfo == m_dpiInfo)
        return;
    m_dpiInfo = dpiInfo;
    emit changed();
}

bool DpiChangeNotifier::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::PlatformSurface)
        checkDpiUpdated();
    return QObject::eventFilter(watched, event);
}

} // namespace screen_sharing_gui_impl
