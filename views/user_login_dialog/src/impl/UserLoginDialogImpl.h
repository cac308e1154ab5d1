#pragma once

#include "UserLoginDialog.h"

#include <QPointer>

namespace user_login_dialog_impl {

// The dialog: one page at a time, following the profile's network. It logs the network
// out when opened, shows the progress while a connection attempt runs and deletes itself
// when the profile is logged in or the network is destroyed.
class UserLoginDialogImpl : public UserLoginDialog
{
    Q_OBJECT

public:
    UserLoginDialogImpl(Profile *profile, Network *network, AppContext *appContext);

    static ToolWidget *popup(Profile *profile, Network *network, AppContext *appContext, QWidget *host);
    static ToolWidget *popup(ViewContext *viewContext);
    static bool isOpen(ViewContext *viewContext);

    QWidget *currentPage() const { return m_page; }

private:
    static ToolWidget *findInMainWidget(ViewContext *viewContext);
    void setCentralWidget(QWidget *page);
    void setLoginForm();
    void setLoginProgressWidget();
    void setUserSelfRegistrationWizard();
    void onNetworkStateChanged();
    // Runs the page change later, unless the page has changed meanwhile.
    template<typename Signal, typename Sender>
    void connectPageRequest(Sender *page, Signal signal, void (UserLoginDialogImpl::*change)());

    Profile *m_profile;
    QPointer<Network> m_network;
    AppContext *m_appContext;
    QPointer<QWidget> m_page;
    // Counts the page changes; a queued request of an earlier page is void.
    int m_pageGeneration = 0;
};

} // namespace user_login_dialog_impl
