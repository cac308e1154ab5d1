#pragma once

#include "impl/MessageHandlerTable.h"

namespace client_server_protocol {
class SearchUserRequest;
class UserThumbnailsRequest;
}

namespace ombrix_server_impl {

// Users of the whole organisation whose user name or display name holds the phrase.
void handleSearchUser(HandlerContext &context, const client_server_protocol::SearchUserRequest &request);
// The stored pictures of the given users.
void handleUserThumbnails(HandlerContext &context, const client_server_protocol::UserThumbnailsRequest &request);

} // namespace ombrix_server_impl
