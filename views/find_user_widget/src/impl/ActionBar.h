#pragma once

#include <QList>
#include <QWidget>

class QAction;

namespace find_user_widget_impl {

// A row of round buttons, one per action; each button takes its action over.
class ActionBar : public QWidget
{
    Q_OBJECT

public:
    ActionBar(const QList<QAction *> &actions, QWidget *parent);

    // Collapsed: buttons with an icon show the icon only.
    void setCollapsedToMinimumSize(bool collapsed);
};

} // namespace find_user_widget_impl
