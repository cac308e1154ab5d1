#pragma once

#include "widgets/label/MLabel.h"

#include <QAction>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace action_widget_impl {

// The 16 dip icon of a row: the action's icon, or a radio figure for checkable actions.
class ActionWidgetIcon : public QWidget
{
public:
    ActionWidgetIcon(QAction *action, QWidget *parent);

    void refresh() { update(); }
    QImage createIconImage() const;
    bool isBlank() const { return createIconImage().isNull(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QAction> m_action;
};

// The text of a row; destructive actions in red.
class ActionWidgetLabel : public MLabel
{
    Q_OBJECT

public:
    ActionWidgetLabel(QAction *action, QWidget *parent);

public slots:
    void refresh();

private:
    QPointer<QAction> m_action;
};

} // namespace action_widget_impl
