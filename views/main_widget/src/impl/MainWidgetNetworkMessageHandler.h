#pragma once

#include <QObject>

class ViewContext;

namespace client_server_protocol {
class HandshakeResponse;
class LoginResponse;
class NetworkMessage;
class RemoteControlEnabledEvent;
class ScreenSharingFinishedEvent;
} // namespace client_server_protocol

namespace main_widget_impl {

// The server messages that concern the profile's main widget as a whole: a failed
// handshake, the outcome of a login, and who has remote control of a screen shared in a
// room.
class MainWidgetNetworkMessageHandler : public QObject
{
    Q_OBJECT

public:
    MainWidgetNetworkMessageHandler(ViewContext *viewContext, QObject *parent);

private slots:
    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);

private:
    void handle(const client_server_protocol::HandshakeResponse &response);
    void handle(const client_server_protocol::LoginResponse &response);
    void handle(const client_server_protocol::ScreenSharingFinishedEvent &event);
    void handle(const client_server_protocol::RemoteControlEnabledEvent &event);

    ViewContext *m_viewContext;
};

} // namespace main_widget_impl
