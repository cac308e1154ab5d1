#pragma once

#include "FindUserWidget.h"

class MLabel;
class MLineEdit;
class ViewContext;

namespace find_user_widget_impl {

class UserListWidget;

// Searches the server's user directory by user name or display name as the user types;
// the phrase is kept for the profile's next panel.
class FindUserWidgetImpl : public FindUserWidget
{
    Q_OBJECT

public:
    FindUserWidgetImpl(ViewContext *viewContext, QWidget *parent);
    ~FindUserWidgetImpl() override;

    MLineEdit *searchField() const { return m_searchField; }
    UserListWidget *userListWidget() const { return m_userListWidget; }

private:
    ViewContext *m_viewContext;
    MLabel *m_caption;
    MLineEdit *m_searchField;
    UserListWidget *m_userListWidget;
};

} // namespace find_user_widget_impl
