#pragma once

#include "impl/PagedDialog.h"

class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace user_actions_impl {

// The rename dialog: the form, or the refusal with OK back to a fresh form. It closes on
// success.
class ChangeUserNameDialog : public PagedDialog
{
    Q_OBJECT

public:
    ChangeUserNameDialog(qint64 userId, ViewContext *viewContext);
    static void popup(qint64 userId, ViewContext *viewContext);

public slots:
    void setForm();
    void onResponse(const client_server_protocol::Response &response);

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
};

} // namespace user_actions_impl
