#pragma once

#include "SmtpServerOptions.h"

#include <QWidget>

class MLabel;
class UnsavedChangesGuard;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
class Response;
} // namespace client_server_protocol

namespace admin_actions_impl {

class OptionsButtonBar;
class SmtpServerOptionsForm;

// How the server sends e-mail; Revert fetches the options anew, closing with unsaved
// edits asks first, and the stored options can be tried out with a test e-mail.
class SmtpServerOptionsDialog : public QWidget
{
public:
    explicit SmtpServerOptionsDialog(ViewContext *viewContext);

    static void popup(ViewContext *viewContext);

    const SmtpServerOptions &currentOptions() const { return m_currentOptions; }
    SmtpServerOptionsForm *form() const { return m_form; }
    MLabel *testLink() const { return m_testLink; }
    UnsavedChangesGuard *guard() const { return m_guard; }

private:
    void connectControls();
    void loadFromServer();
    void loadFromCurrent();
    void saveOnServer();
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);
    void onSmtpServerOptionsResponse(const client_server_protocol::Response &response);
    void onSetSmtpServerOptionsResponse(const client_server_protocol::Response &response);
    void onServerSslOptionsFormChanged();
    void showSmtpServerTestingForm();

    ViewContext *m_viewContext;
    SmtpServerOptions m_currentOptions = SmtpServerOptions::defaultValue();
    SmtpServerOptionsForm *m_form;
    OptionsButtonBar *m_buttonBar;
    MLabel *m_testLink;
    UnsavedChangesGuard *m_guard;
    // Saving was chosen in the guard's question: close once the server took the options.
    bool m_closeAfterSave = false;
};

} // namespace admin_actions_impl
