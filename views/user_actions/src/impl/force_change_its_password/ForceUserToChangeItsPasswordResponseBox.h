#pragma once

#include <QWidget>

class QLabel;
class ViewContext;

namespace client_server_protocol {
class ForceUserToChangeItsPasswordResponse;
}

namespace user_actions_impl {

class SecretTextField;

// The outcome of a password reset: the temporary login link for the user, masked until
// revealed, with a button that copies it.
class ForceUserToChangeItsPasswordResponseBox : public QWidget
{
    Q_OBJECT

public:
    ForceUserToChangeItsPasswordResponseBox(const client_server_protocol::ForceUserToChangeItsPasswordResponse &response,
                                            qint64 userId, ViewContext *viewContext, QWidget *parent);

    // The login link of the temporary password: the web redirect address (the command
    // address when no redirect host is set) with the query action, host, port, un and pw.
    static QString loginLink(const QString &host, quint16 port, const QString &userName,
                             const QString &temporaryPassword);

    // Shows the result of a later reset of the same user.
    void setResponse(const client_server_protocol::ForceUserToChangeItsPasswordResponse &response);

    SecretTextField *linkField() const { return m_linkField; }
    QSize sizeHint() const override;

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
    SecretTextField *m_linkField = nullptr;
};

} // namespace user_actions_impl
