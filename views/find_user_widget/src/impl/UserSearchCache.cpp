/*
 * Keeps one lazily filled item per user id and turns a read of missing data into a single server
 * request. The finders return at once whatever the item holds; the answer arrives through
 * onNetworkMessage, which passes it to the matching handle, and usersUpdated then tells listeners
 * which ids to read again. The two requested flags in each item join these halves: a finder sets
 * one before it sends, and the answer clears it.
 */
#include "impl/UserSearchCache.h"

#include "Network.h"
#include "User.h"
#include "UserList.h"
#include "UserSet.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "impl/UserSearchCacheItem.h"
#include "user/UsersByUserIdsRequest.h"
#include "user/UsersByUserIdsResponse.h"
#include "user_picture/UserThumbnailsRequest.h"
#include "user_picture/UserThumbnailsResponse.h"

#include <algorithm>

namespace find_user_widget_impl {

namespace csp = client_server_protocol;

namespace {

const QString ObjectName = QStringLiteral("UserSearchCache");

} // namespace

// The cache is a direct child of the view context and is found again by its object name, so every
// context has its own cache, which is destroyed with it.
UserSearchCache *UserSearchCache::instance(ViewContext *viewContext)
{
    if (auto *existing = viewContext->findChild<UserSearchCache *>(ObjectName, Qt::FindDirectChildrenOnly))
        return existing;
    return new UserSearchCache(viewContext);
}

UserSearchCache::UserSearchCache(ViewContext *viewContext)
    : QObject(viewContext)
    , m_viewContext(viewContext)
{
    setObjectName(ObjectName);
    connect(viewContext->network(), &Network::networkMessage, this, &UserSearchCache::onNetworkMessage);
}

UserSearchCache::~UserSearchCache() = default;

UserSearchCacheItem *UserSearchCache::getOrCreateItem(qint64 userId)
{
    // operator[] inserts a null pointer for an unknown id, so even a plain lookup leaves an entry
    // behind. The hash keeps ownership of the item; callers only borrow the pointer.
    std::shared_ptr<UserSearchCacheItem> &item = m_items[userId];
    if (!item)
        item = std::make_shared<UserSearchCacheItem>();
    return item.get();
}

User UserSearchCache::findUserByUserId(qint64 userId)
{
    UserSearchCacheItem *item = getOrCreateItem(userId);
    if (item->user().isNull() && !item->isUserRequested) {
        item->isUserRequested = true;
        m_viewContext->network()->sendToServer(
            csp::UsersByUserIdsRequest(csp::Request::nextRequestId(), FlatSet<qint64>({userId})));
    }
    return item->user();
}

QImage UserSearchCache::findUserThumbnailByUserId(qint64 userId)
{
    UserSearchCacheItem *item = getOrCreateItem(userId);
    // This tests the received flag and not the image, because an undecodable thumbnail stays null
    // and would otherwise be requested again at each repaint.
    if (!item->isUserThumbnailReceived() && !item->isUserThumbnailRequested) {
        item->isUserThumbnailRequested = true;
        m_viewContext->network()->sendToServer(
            csp::UserThumbnailsRequest(csp::Request::nextRequestId(), FlatSet<qint64>({userId})));
    }
    return item->userThumbnail();
}

void UserSearchCache::insertUsers(const UserList &users)
{
    QList<qint64> updated;
    for (const User &user : users) {
        UserSearchCacheItem *item = getOrCreateItem(user.userId());
        item->isUserRequested = false;
        // Only users that differ from the stored ones are reported, so a repeated answer causes no
        // signal.
        if (item->user() != user) {
            item->setUser(user);
            updated.append(user.userId());
        }
    }
    if (!updated.isEmpty())
        emit usersUpdated(updated);
}

void UserSearchCache::handle(const csp::UsersByUserIdsResponse &response)
{
    UserList users;
    for (const User &user : response.users())
        users.append(user);
    insertUsers(users);
}

void UserSearchCache::handle(const csp::UserThumbnailsResponse &response)
{
    QList<qint64> ids;
    for (auto it = response.userThumbnails().cbegin(); it != response.userThumbnails().cend(); ++it) {
        UserSearchCacheItem *item = getOrCreateItem(it.key());
        item->isUserThumbnailRequested = false;
        // Bytes that do not decode count as received: the placeholder is drawn for good.
        item->setUserThumbnail(QImage::fromData(it.value()));
        ids.append(it.key());
    }
    // Listeners get the ids in ascending order, whatever order the response's container iterates
    // in.
    std::sort(ids.begin(), ids.end());
    emit usersUpdated(ids);
}

void UserSearchCache::onNetworkMessage(const csp::NetworkMessage &networkMessage)
{
    // The casts below are unchecked, so each type value must be paired with its own response
    // class.
    switch (networkMessage.type()) {
    case csp::NetworkMessageType::UsersByUserIdsResponse:
        handle(static_cast<const csp::UsersByUserIdsResponse &>(networkMessage));
        break;
    case csp::NetworkMessageType::UserThumbnailsResponse:
        handle(static_cast<const csp::UserThumbnailsResponse &>(networkMessage));
        break;
    default:
        break;
    }
}

} // namespace find_user_widget_impl
