/*
 * Declares a dialog that keeps the server's last known options apart from the user's edits, which
 * live in the form until they are applied.
 */
#pragma once

#include "UserSelfRegistrationOptions.h"

#include <QWidget>

class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
class Response;
} // namespace client_server_protocol

namespace admin_actions_impl {

class OptionsButtonBar;
class UserSelfRegistrationOptionsForm;

// The server's self-registration options; Revert fetches them anew.
class UserSelfRegistrationOptionsDialog : public QWidget
{
public:
    explicit UserSelfRegistrationOptionsDialog(ViewContext *viewContext);

    static void popup(ViewContext *viewContext);
    static QString titleText();

    // Gives the options last received, or the defaults before that; unsaved edits in the form are
    // not included.
    const UserSelfRegistrationOptions &currentOptions() const { return m_currentOptions; }

private:
    void connectControls();
    void layoutControls();
    void loadFromCurrent();
    void loadFromServer();
    void saveOnServer();
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);
    void onRequestWatcherResponse(const client_server_protocol::Response &response);
    void onUserSelfRegistrationOptionsFormChanged();
    void showServerSmtpOptions();

    ViewContext *m_viewContext;
    // Starts with the defaults so that the form can be filled before the server answers. Only
    // onNetworkMessage changes it afterwards.
    UserSelfRegistrationOptions m_currentOptions = UserSelfRegistrationOptions::defaultValue();
    UserSelfRegistrationOptionsForm *m_form;
    OptionsButtonBar *m_buttonBar;
};

} // namespace admin_actions_impl
