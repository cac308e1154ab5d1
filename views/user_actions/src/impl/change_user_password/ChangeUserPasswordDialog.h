#pragma once

#include "impl/PagedDialog.h"

class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace user_actions_impl {

// The password dialog around the shared change-password form: the current password is
// asked while the requester is no active administrator. Changing one's own password
// stores it in the profile's login settings and logs in again with it.
class ChangeUserPasswordDialog : public PagedDialog
{
    Q_OBJECT

public:
    ChangeUserPasswordDialog(qint64 userId, ViewContext *viewContext);
    static void popup(qint64 userId, ViewContext *viewContext);

public slots:
    void setForm();
    void onFormDone();
    void onResponse(const client_server_protocol::Response &response);

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
    QString m_sentPassword;
};

} // namespace user_actions_impl
