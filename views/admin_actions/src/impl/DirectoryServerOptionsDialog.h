#pragma once

#include "DirectoryServerOptions.h"

#include <QWidget>

class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
class Response;
} // namespace client_server_protocol

namespace admin_actions_impl {

class DirectoryServerOptionsForm;
class OptionsButtonBar;

// How the server reaches a directory server to authenticate and synchronise users.
// Revert fetches the options anew; the service-account password is only ever sent.
class DirectoryServerOptionsDialog : public QWidget
{
public:
    DirectoryServerOptionsDialog(ViewContext *viewContext, QWidget *parent);

    static void popup(ViewContext *viewContext);

    const DirectoryServerOptions &options() const { return m_options; }
    DirectoryServerOptionsForm *form() const { return m_form; }

private:
    void createControls();
    void connectControls();
    void layoutControls();
    void loadFromCurrent();
    void loadFromServer();
    void saveOnServer();
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);
    void onRequestWatcherResponse(const client_server_protocol::Response &response);
    void onDirectoryServerOptionsFormChanged();

    ViewContext *m_viewContext;
    DirectoryServerOptions m_options = DirectoryServerOptions::defaultValue();
    DirectoryServerOptionsForm *m_form = nullptr;
    OptionsButtonBar *m_buttonBar = nullptr;
};

} // namespace admin_actions_impl
