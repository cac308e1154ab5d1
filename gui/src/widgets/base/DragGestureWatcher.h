#pragma once

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

// Reports the start of a drag with the left mouse button on one widget: a move of at
// least 10 dip (by area, 100 dip squared) from the press.
class DragGestureWatcher : public QObject
{
    Q_OBJECT

public:
    explicit DragGestureWatcher(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void dragStarted(const QPoint &mousePressPos);

protected:
    void onMousePressEvent(QMouseEvent *event);
    void onMouseReleaseEvent(QMouseEvent *event);
    void onMouseMoveEvent(QMouseEvent *event);

private:
    QWidget *m_widget;
    QPoint m_pressPos;
    bool m_dragStarted = false;
};
