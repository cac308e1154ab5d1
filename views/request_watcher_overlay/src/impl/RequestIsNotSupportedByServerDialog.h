#pragma once

#include <QWidget>

class ViewContext;

namespace client_server_protocol {
class NetworkMessageType;
}

namespace request_watcher_overlay_impl {

// Names the type of a request that the server did not announce; one per profile.
class RequestIsNotSupportedByServerDialog : public QWidget
{
public:
    explicit RequestIsNotSupportedByServerDialog(const client_server_protocol::NetworkMessageType &type);

    static void popup(const client_server_protocol::NetworkMessageType &type, ViewContext *viewContext);
    static QString titleText();
    static QString explanationText(const client_server_protocol::NetworkMessageType &type);
};

} // namespace request_watcher_overlay_impl
