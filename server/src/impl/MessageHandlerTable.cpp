#include "impl/MessageHandlerTable.h"

#include "TypingStateBroadcast.h"
#include "attachment/AttachmentIdToLastModifiedRequest.h"
#include "attachment/AttachmentPagesRequest.h"
#include "attachment/AttachmentSummaryChecksumsRequest.h"
#include "attachment/AttachmentsRequest.h"
#include "diagnostics/ping/TcpPingRequest.h"
#include "diagnostics/ping/UdpPingRequest.h"
#include "handshake_login_logout/HandshakeRequest.h"
#include "handshake_login_logout/InitConnectionRequest.h"
#include "handshake_login_logout/LoginRequest.h"
#include "handshake_login_logout/LogoutRequest.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "room/RoomsByRoomIdsRequest.h"
#include "room_picture/RoomPictureRequest.h"
#include "room_picture/RoomPicturesChecksumRequest.h"
#include "text_message/sync/TextMessageBundleRequest.h"
#include "text_message/sync/TextMessageIdToLastModifiedRequest.h"
#include "text_message/sync/TextMessagePagesRequest.h"
#include "text_message/sync/TextMessageSummaryChecksumsRequest.h"
#include "text_message/sync/TextMessagesRequest.h"
#include "user/UsersByUserIdsRequest.h"
#include "user_picture/UserPictureRequest.h"
#include "user_picture/UserPicturesChecksumRequest.h"
#include "user_to_room_relation/UsersToRoomsChartRequest.h"
#include "impl/handlers/SessionHandlers.h"
#include "impl/handlers/SyncHandlers.h"

#include <algorithm>

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

constexpr MessageHandlerRow Table[] = {
    handlerRow<csp::HandshakeRequest, handleHandshake>(Access::Always),
    handlerRow<csp::TcpPingRequest, handleTcpPing>(Access::Always),
    handlerRow<csp::InitConnectionRequest, handleInitConnection>(Access::AfterHandshake),
    handlerRow<csp::LoginRequest, handleLogin>(Access::AfterHandshake),
    handlerRow<csp::LogoutRequest, handleLogout>(Access::AfterHandshake),
    handlerRow<csp::TypingStateBroadcast, handleTypingState>(Access::LoggedIn),
    handlerRow<csp::UdpPingRequest, handleUdpPing>(Access::LoggedIn, Channel::Udp),

    handlerRow<csp::UsersToRoomsChartRequest, handleUsersToRoomsChart>(Access::LoggedIn),
    handlerRow<csp::UsersByUserIdsRequest, handleUsersByUserIds>(Access::LoggedIn),
    handlerRow<csp::RoomsByRoomIdsRequest, handleRoomsByRoomIds>(Access::LoggedIn),
    handlerRow<csp::TextMessageSummaryChecksumsRequest, handleTextMessageSummaryChecksums>(Access::LoggedIn),
    handlerRow<csp::TextMessagePagesRequest, handleTextMessagePages>(Access::LoggedIn),
    handlerRow<csp::TextMessageIdToLastModifiedRequest, handleTextMessageIdToLastModified>(Access::LoggedIn),
    handlerRow<csp::TextMessagesRequest, handleTextMessages>(Access::LoggedIn),
    handlerRow<csp::TextMessageBundleRequest, handleTextMessageBundle>(Access::LoggedIn),
    handlerRow<csp::AttachmentSummaryChecksumsRequest, handleAttachmentSummaryChecksums>(Access::LoggedIn),
    handlerRow<csp::AttachmentPagesRequest, handleAttachmentPages>(Access::LoggedIn),
    handlerRow<csp::AttachmentIdToLastModifiedRequest, handleAttachmentIdToLastModified>(Access::LoggedIn),
    handlerRow<csp::AttachmentsRequest, handleAttachments>(Access::LoggedIn),
    handlerRow<csp::UserPicturesChecksumRequest, handleUserPicturesChecksum>(Access::LoggedIn),
    handlerRow<csp::UserPictureRequest, handleUserPicture>(Access::LoggedIn),
    handlerRow<csp::RoomPicturesChecksumRequest, handleRoomPicturesChecksum>(Access::LoggedIn),
    handlerRow<csp::RoomPictureRequest, handleRoomPicture>(Access::LoggedIn),
};

} // namespace

std::span<const MessageHandlerRow> messageHandlerTable()
{
    return Table;
}

const MessageHandlerRow *findMessageHandler(csp::NetworkMessageType type, Channel channel)
{
    const auto it = std::find_if(std::begin(Table), std::end(Table), [type, channel](const MessageHandlerRow &row) {
        return row.type == type && row.channel == channel;
    });
    return it == std::end(Table) ? nullptr : &*it;
}

void HandlerContext::reply(const csp::NetworkMessage &message)
{
    if (channel == Channel::Udp)
        core.sendDatagram(connection, message);
    else
        connection.send(message);
}

} // namespace ombrix_server_impl
