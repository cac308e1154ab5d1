/*
 * Brings a window to the front, restoring it first if minimized; null is ignored.
 */
#include "widgets/tool_widget/impl/WindowActivation.h"

#include <QWidget>

namespace tool_widget_impl {

void showRaiseActivate(QWidget *window)
{
    if (!window)
        return;
    // Clears just the minimized bit, so a maximized window comes back maximized.
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace tool_widget_impl
