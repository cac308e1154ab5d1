#pragma once

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

namespace testkit {

// A left click on `widget` at `at` as the platform delivers it: hover enter, press and
// release, with global positions. Independent of where the cursor happens to be.
inline void leftClick(QWidget *widget, QPoint at)
{
    const QPointF global = widget->mapToGlobal(QPointF(at));
    QHoverEvent enter(QEvent::HoverEnter, QPointF(at), global, QPointF(at));
    QApplication::sendEvent(widget, &enter);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

inline void leftClick(QWidget *widget)
{
    leftClick(widget, widget->rect().center());
}

} // namespace testkit
