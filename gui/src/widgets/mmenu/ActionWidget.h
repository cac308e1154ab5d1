#pragma once

#include <QPointer>
#include <QWidget>

class QAction;

namespace action_widget_impl {
class ActionWidgetIcon;
class ActionWidgetLabel;
} // namespace action_widget_impl

// A clickable row for one action: a 16 dip icon and the action's text, highlighted under
// the mouse. It follows the action's state and triggers it on a click an MAction may veto.
class ActionWidget : public QWidget
{
    Q_OBJECT

public:
    ActionWidget(QAction *action, QWidget *parent);

    QAction *action() const { return m_action; }
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    void relayout();

    action_widget_impl::ActionWidgetIcon *iconWidget() const { return m_icon; }
    action_widget_impl::ActionWidgetLabel *labelWidget() const { return m_label; }

signals:
    // A click passed the checks; the action is triggered right after.
    void beforeActionTrigger();

public slots:
    void onClicked();
    void adjust();

private:
    QPointer<QAction> m_action;
    action_widget_impl::ActionWidgetIcon *m_icon;
    action_widget_impl::ActionWidgetLabel *m_label;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
};
