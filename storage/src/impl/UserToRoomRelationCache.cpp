/*
 * Answers membership questions from one in-memory bundle, which bundle() fills with the whole
 * table at the first use. A write goes to the wrapped DAO first, then into the bundle, and drops
 * the remembered mutual-room answers. The membership handler is called last, when DAO and bundle
 * already agree, and only if the write turned a non-member into a member or the reverse. The DAO
 * is borrowed; the bundle is owned and freed by clear().
 */
#include "impl/UserToRoomRelationCache.h"

#include "UserToRoomRelationBundle.h"
#include "prime/ToStringHelper.h"

#include <memory>

namespace storage_cache_impl {

UserToRoomRelationCache::UserToRoomRelationCache(UserToRoomRelationDao *userToRoomRelationDao)
    : m_userToRoomRelationDao(userToRoomRelationDao)
{
}

UserToRoomRelationCache::~UserToRoomRelationCache()
{
    clear();
}

void UserToRoomRelationCache::insertOrReplaceUserToRoomRelation(const UserToRoomRelation &relation)
{
    // Asked before the write, because afterwards the bundle already holds the new row. It also
    // loads the bundle, so the insert below changes a complete one.
    const bool wasMember = isMember(relation.userId(), relation.roomId());
    m_userToRoomRelationDao->insertOrReplaceUserToRoomRelation(relation);
    bundle()->insert(relation);
    // One membership can change the answers of everyone in the room: if users 1 and 2 share room
    // 10 and user 3 joins, all three answers are out of date. So the whole hash goes, not one
    // entry.
    m_userIdsByMutualRooms.clear();
    if (!wasMember && m_membershipChanged)
        m_membershipChanged(relation.userId(), relation.roomId(), true);
}

void UserToRoomRelationCache::deleteUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    const bool wasMember = isMember(userId, roomId);
    m_userToRoomRelationDao->deleteUserToRoomRelationByUserIdAndRoomId(userId, roomId);
    bundle()->removeByUserIdAndRoomId(userId, roomId);
    m_userIdsByMutualRooms.clear();
    if (wasMember && m_membershipChanged)
        m_membershipChanged(userId, roomId, false);
}

bool UserToRoomRelationCache::isMember(qint64 userId, qint64 roomId)
{
    return !bundle()->all().findByUserIdAndRoomId(userId, roomId).isNull();
}

UserToRoomRelationSet UserToRoomRelationCache::selectUserToRoomRelationsByUserId(qint64 userId)
{
    return bundle()->selectByUserId(userId);
}

UserToRoomRelationSet UserToRoomRelationCache::selectUserToRoomRelationsByRoomId(qint64 roomId)
{
    return bundle()->selectByRoomId(roomId);
}

UserToRoomRelationSet UserToRoomRelationCache::selectUserToRoomRelationsByRoomIds(const FlatSet<qint64> &roomIds)
{
    return bundle()->selectByRoomIds(roomIds);
}

UserToRoomRelationSet UserToRoomRelationCache::selectAllUserToRoomRelations()
{
    return bundle()->all();
}

UserToRoomRelation UserToRoomRelationCache::findUserToRoomRelationByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    return bundle()->all().findByUserIdAndRoomId(userId, roomId);
}

FlatSet<qint64> UserToRoomRelationCache::userIdsByMutualRooms(qint64 userId)
{
    const auto it = m_userIdsByMutualRooms.constFind(userId);
    if (it != m_userIdsByMutualRooms.cend())
        return it.value();

    UserToRoomRelationBundle *relations = bundle();
    const FlatSet<qint64> roomIds = relations->selectByUserId(userId).roomIds();
    FlatSet<qint64> result = relations->selectByRoomIds(roomIds).userIds();
    // A user without any room still gets an answer holding their own id, as the SQL version in
    // UserToRoomRelationDaoImpl gives.
    if (result.isEmpty())
        result = FlatSet<qint64>{userId};
    m_userIdsByMutualRooms.insert(userId, result);
    return result;
}

void UserToRoomRelationCache::clear()
{
    // Deleting null does nothing, so this may run before anything was loaded. The reset to null
    // makes the next bundle() call read the table again; pointers taken from bundle() earlier are
    // dead from here on.
    delete m_bundlePtr;
    m_bundlePtr = nullptr;
    m_userIdsByMutualRooms.clear();
}

QString UserToRoomRelationCache::toString() const
{
    ToStringHelper helper(QStringLiteral("UserToRoomRelationCache"), QString());
    // Looks at the pointer instead of calling bundle(), so that printing the cache never loads the
    // table.
    if (m_bundlePtr)
        helper.append("m_bundlePtr->toString()", m_bundlePtr->toString());
    return helper.toString();
}

UserToRoomRelationBundle *UserToRoomRelationCache::bundle()
{
    if (!m_bundlePtr)
        m_bundlePtr = new UserToRoomRelationBundle(m_userToRoomRelationDao->selectAllUserToRoomRelations());
    return m_bundlePtr;
}

} // namespace storage_cache_impl
