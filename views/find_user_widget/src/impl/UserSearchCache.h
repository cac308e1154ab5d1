#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>

#include <memory>

class User;
class UserList;
class ViewContext;

namespace client_server_protocol {
class NetworkMessage;
class UserThumbnailsResponse;
class UsersByUserIdsResponse;
}

namespace find_user_widget_impl {

class UserSearchCacheItem;

// The users the server found and their thumbnails, per profile: kept apart from the
// engine, since found users need not be known locally. A miss asks the server once and
// answers null until the answer is in.
class UserSearchCache : public QObject
{
    Q_OBJECT

public:
    static UserSearchCache *instance(ViewContext *viewContext);
    ~UserSearchCache() override;

    User findUserByUserId(qint64 userId);
    QImage findUserThumbnailByUserId(qint64 userId);

    void insertUsers(const UserList &users);
    void handle(const client_server_protocol::UsersByUserIdsResponse &response);
    void handle(const client_server_protocol::UserThumbnailsResponse &response);
    UserSearchCacheItem *getOrCreateItem(qint64 userId);

signals:
    void usersUpdated(const QList<qint64> &userIds);

private:
    explicit UserSearchCache(ViewContext *viewContext);
    void onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage);

    ViewContext *m_viewContext;
    QHash<qint64, std::shared_ptr<UserSearchCacheItem>> m_items;
};

} // namespace find_user_widget_impl
