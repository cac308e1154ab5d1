#pragma once

#include "widgets/pile/PileWidget.h"
#include "widgets/pile/PileWidgetItem.h"

namespace select_users_widget_impl {

class ViewModel;

// The menu's list: one row per matching user, virtualised; empty when nothing matches.
class UserListWidget : public PileWidget
{
    Q_OBJECT

public:
    UserListWidget(ViewModel *viewModel, QWidget *parent);

    ViewModel *viewModel() const { return m_viewModel; }
    QSize sizeHint() const override;

public slots:
    void refresh();

private:
    ViewModel *m_viewModel;
};

// One user of the list, 40 dip high; its widget is a UserWidget while in view.
class UserListWidgetItem : public PileWidgetItem
{
public:
    UserListWidgetItem(UserListWidget *list, qint64 userId);

    int heightForWidth(int width) const override;
    void onViewportEnter() override;

    qint64 userId() const { return m_userId; }

private:
    ViewModel *m_viewModel;
    qint64 m_userId;
};

} // namespace select_users_widget_impl
