#include "impl/handlers/UserSearchHandlers.h"

#include "UserList.h"
#include "UserPicture.h"
#include "UserSet.h"
#include "impl/ClientConnection.h"
#include "impl/ServerCore.h"
#include "impl/handlers/HandlerUtil.h"
#include "impl/handlers/PermissionRules.h"
#include "user/search/SearchUserRequest.h"
#include "user/search/SearchUserResponse.h"
#include "user_picture/UserThumbnailsRequest.h"
#include "user_picture/UserThumbnailsResponse.h"

namespace ombrix_server_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int MaxFoundUsers = 50;
// Longer than any user name or display name a client can set.
constexpr int MaxSearchPhraseLength = 256;
constexpr int MaxThumbnailsPerRequest = 100;

} // namespace

void handleSearchUser(HandlerContext &context, const csp::SearchUserRequest &request)
{
    const QString phrase = request.searchPhrase();
    UserList found;
    ServerDatabase &database = context.core.database();
    const qint64 viewerId = context.connection.userId();
    // Display names are made of personal details: whoever may not see those finds users
    // by their user names only.
    const bool seesDetails = finalGlobalPermissions(database, viewerId).canSeeOtherUsersPropertiesPersonalDetails()
        == PermissionState::Granted;
    if (!phrase.isEmpty() && phrase.size() <= MaxSearchPhraseLength) {
        // The set is ordered by user id: the same phrase finds the same users in the same order.
        for (const User &user : context.core.database().allUsers()) {
            if (user.userName().contains(phrase, Qt::CaseInsensitive)
                || ((seesDetails || user.userId() == viewerId)
                    && user.displayName().contains(phrase, Qt::CaseInsensitive))) {
                found.append(withoutPasswordHash(user));
                if (found.size() == MaxFoundUsers)
                    break;
            }
        }
    }
    context.reply(csp::SearchUserResponse(request.requestId(), withPersonalDetailsFor(database, viewerId, found)));
}

void handleUserThumbnails(HandlerContext &context, const csp::UserThumbnailsRequest &request)
{
    if (request.userIds().size() > MaxThumbnailsPerRequest) {
        refuseRequest(context, request, QStringLiteral("At most %1 ids per request.").arg(MaxThumbnailsPerRequest));
        return;
    }
    QMap<qint64, QByteArray> thumbnails;
    for (const qint64 userId : request.userIds()) {
        const UserPicture picture = context.core.database().findUserPicture(userId);
        if (!picture.isNull())
            thumbnails.insert(userId, picture.imageData());
    }
    context.reply(csp::UserThumbnailsResponse(request.requestId(), thumbnails));
}

} // namespace ombrix_server_impl
