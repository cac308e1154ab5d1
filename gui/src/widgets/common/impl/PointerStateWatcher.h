#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace mscroll_bar_impl {

// Follows whether the pointer is over a widget and whether the left button is held after
// a press on it, and reports every change. It only watches: the widget still receives
// all of its events.
class PointerStateWatcher : public QObject
{
public:
    PointerStateWatcher(QWidget *target, std::function<void()> onChanged);

    bool isMouseOverTarget() const { return m_isMouseOver; }
    bool isLeftMouseButtonPressed() const { return m_isLeftPressed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setState(bool over, bool leftPressed);

    QWidget *m_target = nullptr;
    std::function<void()> m_onChanged;
    bool m_isMouseOver = false;
    bool m_isLeftPressed = false;
};

} // namespace mscroll_bar_impl
