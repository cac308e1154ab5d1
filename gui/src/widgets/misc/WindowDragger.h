#pragma once

#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

// Moves a widget's window while the user drags the widget; lets every event through.
class WindowDragger : public QObject
{
public:
    explicit WindowDragger(QWidget *masterWidget);

    bool eventFilter(QObject *watched, QEvent *event) override;

    bool isDragging() const { return m_dragging; }

private:
    void onMousePressEvent(QMouseEvent *event);
    void onMouseReleaseEvent(QMouseEvent *event);
    void onMouseMoveEvent(QMouseEvent *event);
    void onEnterEvent(QEvent *event);
    void onLeaveEvent(QEvent *event);

    QWidget *m_masterWidget;
    bool m_dragging = false;
    QPoint m_lastGlobalPos;
};
