#pragma once

#include "room/ClearChatHistoryRequest.h"

#include <QObject>

class RequestWatcher;
class ViewContext;

namespace client_server_protocol {
class Response;
}

namespace room_actions_impl {

// Clears the local copy of the history as the server did, once the server agreed; a
// refusal leaves it alone. Lives until the answer or for 15 s, at most as long as the
// profile's view context.
class ClearChatHistoryResponseHandler : public QObject
{
public:
    ClearChatHistoryResponseHandler(const client_server_protocol::ClearChatHistoryRequest &request,
                                    RequestWatcher *requestWatcher, ViewContext *viewContext);

private:
    void onResponse(const client_server_protocol::Response &response);

    client_server_protocol::ClearChatHistoryRequest m_request;
    ViewContext *m_viewContext;
};

} // namespace room_actions_impl
