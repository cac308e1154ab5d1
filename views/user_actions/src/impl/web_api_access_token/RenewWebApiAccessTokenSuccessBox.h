#pragma once

#include <QWidget>

class ViewContext;

namespace client_server_protocol {
class RenewWebApiAccessTokenResponse;
}

namespace user_actions_impl {

class SecretTextField;

// The new token as lower-case hexadecimal, masked until revealed, with its copy button.
class RenewWebApiAccessTokenSuccessBox : public QWidget
{
    Q_OBJECT

public:
    RenewWebApiAccessTokenSuccessBox(const client_server_protocol::RenewWebApiAccessTokenResponse &response,
                                     qint64 userId, ViewContext *viewContext, QWidget *parent);

    SecretTextField *tokenField() const { return m_tokenField; }

private:
    SecretTextField *m_tokenField;
};

} // namespace user_actions_impl
