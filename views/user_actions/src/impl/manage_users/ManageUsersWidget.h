#pragma once

#include <QWidget>

class ViewContext;

namespace user_actions_impl {

class ManageUsersToolBar;
class UserTableWidget;

// The manage users window: the tool bar with import, create and search above the grid of
// users. One per profile, always maximized.
class ManageUsersWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ManageUsersWidget(ViewContext *viewContext);

    static QString titleText();
    static void popup(ViewContext *viewContext);

    ManageUsersToolBar *toolBar() const { return m_toolBar; }
    UserTableWidget *table() const { return m_table; }

private:
    ManageUsersToolBar *m_toolBar;
    UserTableWidget *m_table;
};

} // namespace user_actions_impl
