/*
 * Forwards the public calls of the login dialog to the functions of the same name in
 * UserLoginDialogImpl, so that users of the public header do not depend on the implementation's
 * headers.
 */
#include "UserLoginDialog.h"

#include "impl/UserLoginDialogImpl.h"

ToolWidget *UserLoginDialog::popup(Profile *profile, Network *network, AppContext *appContext, QWidget *host)
{
    return user_login_dialog_impl::UserLoginDialogImpl::popup(profile, network, appContext, host);
}

ToolWidget *UserLoginDialog::popup(ViewContext *viewContext)
{
    return user_login_dialog_impl::UserLoginDialogImpl::popup(viewContext);
}

bool UserLoginDialog::isOpen(ViewContext *viewContext)
{
    return user_login_dialog_impl::UserLoginDialogImpl::isOpen(viewContext);
}
