#pragma once

#include <QApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>

// Hover, press and release as the platform delivers them to a row.
inline void clickRow(QWidget *row)
{
    const QPoint at = row->rect().center();
    const QPointF global = row->mapToGlobal(QPointF(at));
    QHoverEvent enter(QEvent::HoverEnter, QPointF(at), global, QPointF(at));
    QApplication::sendEvent(row, &enter);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(row, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(row, &release);
}

inline void nextTurn()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
