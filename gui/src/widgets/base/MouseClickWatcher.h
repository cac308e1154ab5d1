#pragma once

#include "widgets/base/MouseClickWatcherEvent.h"

#include <QColor>
#include <QCursor>
#include <QObject>

#include <typeinfo>

class QWidget;

namespace ombrix_widgets_base_impl {
class MouseClickWatcherQtEventsInterpreter;
}

// Turns any widget into a click target: filters the target's raw mouse and hover
// events and reports hover, position, held-button and click changes. It consumes the
// target's press, release, move and hover events; with signal propagation on, the
// target gets equivalent events re-delivered. Optionally paints a translucent highlight
// behind the target while hovered or pressed and shows a cursor over the target.
class MouseClickWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MouseClickWatcher(QWidget *target);
    ~MouseClickWatcher() override;

    QWidget *target() const { return m_target; }

    void setMouseOverTargetCursor(const QCursor &cursor);
    const QCursor &mouseOverTargetCursor() const { return m_cursor; }

    bool isMouseOverTarget() const { return m_isMouseOverTarget; }
    bool isLeftMouseButtonPressed() const { return m_buttons.testFlag(Qt::LeftButton); }
    bool isRightMouseButtonPressed() const { return m_buttons.testFlag(Qt::RightButton); }

    void setLeftMouseButtonClickOnPressEnabled(bool enabled) { m_leftClickOnPress = enabled; }
    void setRightMouseButtonClickOnPressEnabled(bool enabled) { m_rightClickOnPress = enabled; }

    void setTargetBackgroundHighlightOnMouseHoverEnabled(bool enabled);
    void setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(bool enabled);
    const QColor &targetBackgroundColor() const { return m_bgColor; }

    void setSignalsPropagationEnabled(bool enabled);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void mouseOverTargetEnteredOrLeaved(const MouseClickWatcherEvent &event);
    void mousePositionChanged(const MouseClickWatcherEvent &event);
    void mouseLeftButtonPressedChanged(const MouseClickWatcherEvent &event);
    void mouseRightButtonPressedChanged(const MouseClickWatcherEvent &event);
    void mouseLeftButtonClicked(const MouseClickWatcherEvent &event);
    void mouseRightButtonClicked(const MouseClickWatcherEvent &event);

private:
    MouseClickWatcherEvent snapshot(const QPointF &local, const QPointF &global) const;
    bool checkMouseOverTarget(const QPointF &globalPos);
    void updateBackgroundColor();
    bool handleHoverEnterLeave(QEvent *event);
    bool handlePressRelease(QEvent *event);

    QWidget *m_target;
    const std::type_info *m_targetType = nullptr;
    bool m_isMouseOverTarget = false;
    QCursor m_cursor{Qt::ArrowCursor};
    Qt::MouseButtons m_buttons;
    bool m_leftClickOnPress = false;
    bool m_rightClickOnPress = false;
    QColor m_bgColor{Qt::transparent};
    bool m_highlightOnHover = false;
    bool m_highlightOnPress = false;
    ombrix_widgets_base_impl::MouseClickWatcherQtEventsInterpreter *m_interpreter = nullptr;
};
