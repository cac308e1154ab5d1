/*
 * Builds the concrete menu behind the public type, so callers need not include the impl header.
 */
#include "SelectUsersMenu.h"

#include "impl/SelectUsersMenuImpl.h"

SelectUsersMenu::SelectUsersMenu(QWidget *parent)
    : MMenu(parent)
{
}

SelectUsersMenu *SelectUsersMenu::createImpl(ViewContext *viewContext, QWidget *parent)
{
    return new select_users_widget_impl::SelectUsersMenuImpl(viewContext, parent);
}
