/*
 * Lays a child widget over another widget and paints the accent rectangle on it.
 */
#include "impl/EntityAccentOverlay.h"

#include "ViewUtil.h"

#include <QEvent>

EntityAccentOverlay::EntityAccentOverlay(QWidget *accentedWidget)
    : QWidget(accentedWidget)
{
    // No layout manages the overlay, so it watches its parent's events to learn of a new size.
    accentedWidget->installEventFilter(this);
    setGeometry(QRect(QPoint(0, 0), accentedWidget->size()));
    // Qt keeps a child hidden when it is added to an already visible parent, until it is shown
    // explicitly.
    show();
}

bool EntityAccentOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
    return QWidget::eventFilter(watched, event);
}

void EntityAccentOverlay::paintEvent(QPaintEvent *)
{
    ViewUtil::drawAccentRect(this);
}
