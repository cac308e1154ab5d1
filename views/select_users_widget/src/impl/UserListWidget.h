#pragma once

#include "PickerList.h"

namespace select_users_widget_impl {

class ViewModel;

// The menu's list: one row per matching user, virtualised; empty when nothing matches.
class UserListWidget : public PickerList
{
    Q_OBJECT

public:
    UserListWidget(ViewModel *viewModel, QWidget *parent);

    ViewModel *viewModel() const { return m_viewModel; }

public slots:
    void refresh();

private:
    ViewModel *m_viewModel;
};

// One user of the list; its widget is a UserWidget while in view.
class UserListWidgetItem : public PickerListItem
{
public:
    UserListWidgetItem(UserListWidget *list, qint64 userId);

    qint64 userId() const { return m_userId; }

protected:
    QWidget *createWidget(QWidget *viewport) const override;

private:
    ViewModel *m_viewModel;
    qint64 m_userId;
};

} // namespace select_users_widget_impl
