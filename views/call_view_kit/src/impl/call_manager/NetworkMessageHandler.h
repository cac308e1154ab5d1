#pragma once

#include <QObject>

class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
}

namespace call_view_kit_impl {

// The server's call events turned into the rooms' call peers.
class NetworkMessageHandler : public QObject
{
    Q_OBJECT
public:
    NetworkMessageHandler(ViewContext *viewContext, QObject *parent);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message);

private:
    ViewContext *m_viewContext;
};

} // namespace call_view_kit_impl
