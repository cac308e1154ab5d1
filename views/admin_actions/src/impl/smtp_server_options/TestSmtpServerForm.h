/*
 * Declares a small form with a recipient field, a send button and a result label, which the
 * accessors expose so that callers and tests can drive it. Sending and handling the answer are
 * separate slots, because the answer comes later through the event loop.
 */
#pragma once

#include <QWidget>

// Only pointers to these types appear below, so code that calls into them must include their
// headers.
class EmailAddressField;
class MButton;
class MLabel;
class QLabel;
class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace admin_actions_impl {

// Sends a test e-mail with the server's stored SMTP options and shows the verdict.
class TestSmtpServerForm : public QWidget
{
    Q_OBJECT

public:
    explicit TestSmtpServerForm(ViewContext *viewContext);

    static void popup(ViewContext *viewContext, QWidget *caller);

    EmailAddressField *recipientField() const { return m_recipientField; }
    MButton *sendButton() const { return m_sendButton; }
    MLabel *resultLabel() const { return m_resultLabel; }

public slots:
    void sendTestSmtpServerRequest();
    void onTestSmtpServerResponse(const client_server_protocol::Response &response);

private:
    void createControls();
    void connectControls();
    void layoutControls();

    ViewContext *m_viewContext;
    QLabel *m_explanation;
    EmailAddressField *m_recipientField;
    MButton *m_sendButton;
    MLabel *m_resultLabel;
};

} // namespace admin_actions_impl
