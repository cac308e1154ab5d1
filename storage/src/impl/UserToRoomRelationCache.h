#pragma once

#include "UserToRoomRelationDao.h"

#include "prime/FlatSet.h"

#include <QHash>
#include <QString>

#include <functional>

class UserToRoomRelationBundle;

namespace storage_cache_impl {

// The UserToRoomRelationDao of the storage cache: every membership in memory, loaded at the
// first question, plus the remembered answers of userIdsByMutualRooms.
class UserToRoomRelationCache : public UserToRoomRelationDao
{
public:
    // Told after a write that returned and made the user a member of the room, or no
    // longer one; a write that changes only a membership's properties tells nothing.
    using MembershipChangedHandler = std::function<void(qint64 userId, qint64 roomId, bool isMember)>;

    explicit UserToRoomRelationCache(UserToRoomRelationDao *userToRoomRelationDao);
    ~UserToRoomRelationCache() override;

    void insertOrReplaceUserToRoomRelation(const UserToRoomRelation &relation) override;
    void deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByUserId(qint64 userId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomId(qint64 roomId) override;
    UserToRoomRelationSet selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds) override;
    UserToRoomRelationSet selectAllUserToRoomRelations() override;
    UserToRoomRelation findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId) override;
    FlatSet<qint64> userIdsByMutualRooms(qint64 userId) override;

    void setMembershipChangedHandler(MembershipChangedHandler handler) { m_membershipChanged = std::move(handler); }

    void clear();
    QString toString() const;

private:
    bool isMember(qint64 userId, qint64 roomId);

    Q_DISABLE_COPY_MOVE(UserToRoomRelationCache)

    UserToRoomRelationBundle *bundle();

    UserToRoomRelationDao *m_userToRoomRelationDao;
    UserToRoomRelationBundle *m_bundlePtr = nullptr;
    QHash<qint64, FlatSet<qint64>> m_userIdsByMutualRooms;
    MembershipChangedHandler m_membershipChanged;
};

} // namespace storage_cache_impl
