#pragma once

#include "impl/RoomConfirmationBox.h"

#include "room/ClearChatHistoryRequest.h"

namespace room_actions_impl {

class ClearChatHistoryOptionsWidget;

// Asks before the history of a room is cleared, with the choice of all messages or those
// older than a number of days; the local copy follows once the server agreed.
class ClearChatHistoryConfirmationBox : public RoomConfirmationBox
{
public:
    ClearChatHistoryConfirmationBox(qint64 roomId, const PermissionWatcher *permissionWatcher,
                                    ViewContext *viewContext);

    ClearChatHistoryOptionsWidget *optionsWidget() const { return m_optionsWidget; }
    const client_server_protocol::ClearChatHistoryRequest &currentRequest() const { return m_request; }

protected:
    void onRequestSent(RequestWatcher *requestWatcher) override;

private:
    void refreshRequest();

    ClearChatHistoryOptionsWidget *m_optionsWidget;
    client_server_protocol::ClearChatHistoryRequest m_request;
};

} // namespace room_actions_impl
