#pragma once

#include "impl/PagedDialog.h"

class ViewContext;

namespace client_server_protocol {
class RenewWebApiAccessTokenResponse;
}

namespace user_actions_impl {

// The renewal form, then the new token or the refusal, whose OK brings a fresh form.
class RenewWebApiAccessTokenDialog : public PagedDialog
{
    Q_OBJECT

public:
    RenewWebApiAccessTokenDialog(qint64 userId, ViewContext *viewContext);
    static void popup(qint64 userId, ViewContext *viewContext);

public slots:
    void setForm();
    void onResponse(const client_server_protocol::RenewWebApiAccessTokenResponse &response);

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
};

} // namespace user_actions_impl
