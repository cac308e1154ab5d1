/*
 * Declares the dialog for the two web client options, which holds both the options last received
 * from the server and the controls that edit them. The two may differ while the user edits; revert
 * copies the first into the second, and saveOnServer sends the second.
 */
#pragma once

#include "WebClientOptions.h"

#include <QWidget>

class InfoButton;
class MCheckBox;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
class SetWebClientOptionsResponse;
class WebClientOptionsChangedEvent;
class WebClientOptionsResponse;
} // namespace client_server_protocol

namespace admin_actions_impl {

class OptionsButtonBar;

// Whether the server offers its web API and its built-in web client.
class WebClientOptionsDialog : public QWidget
{
public:
    explicit WebClientOptionsDialog(ViewContext *viewContext);

    static void popup(ViewContext *viewContext);
    static QString titleText();

    const WebClientOptions &lastKnownOptions() const { return m_lastKnownOptions; }

    // Changes the controls only; lastKnownOptions keeps its value.
    void loadFromWebClientOptions(const WebClientOptions &options);
    WebClientOptions makeWebClientOptionsFromUiControls() const;
    void revert();
    void saveOnServer();

private:
    void connectControls();
    void layoutControls();
    void adjustControls();
    void onWidgetControlsModified();
    void requestWebClientOptionsFromServer();
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);
    void handle(const client_server_protocol::SetWebClientOptionsResponse &response);
    void handle(const client_server_protocol::WebClientOptionsResponse &response);
    void handle(const client_server_protocol::WebClientOptionsChangedEvent &event);

    ViewContext *m_viewContext;
    // Holds the defaults until the first successful response or change event. Both replace the
    // whole record, and revert reads it, so unsaved edits must not be written here.
    WebClientOptions m_lastKnownOptions = WebClientOptions::defaultValue();
    MCheckBox *m_webApiCheckBox;
    InfoButton *m_webApiInfoButton;
    MCheckBox *m_webClientCheckBox;
    InfoButton *m_webClientInfoButton;
    OptionsButtonBar *m_buttonBar;
};

} // namespace admin_actions_impl
