/*
 * Opens a menu, shows a short notice and converts lengths with plain Qt calls.
 */
#include "logger_widgets/impl/ToolkitStandIns.h"

#include <QCursor>
#include <QMenu>
#include <QToolTip>
#include <QWidget>

namespace logger_widgets_impl {

void popupMenu(QMenu *menu)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(QCursor::pos());
}

void toast(const QString &text, QWidget *widget, int msecs)
{
    // Without a widget there is no window to centre on, so nothing is shown.
    QWidget *window = widget ? widget->window() : nullptr;
    if (!window)
        return;
    QToolTip::showText(window->mapToGlobal(window->rect().center()), text, window, QRect(), msecs);
}

int dip(const QWidget *widget, qreal length)
{
    // A length of 10 becomes 15 at 144 dpi.
    return qRound(length * widget->logicalDpiX() / 96.0);
}

} // namespace logger_widgets_impl
