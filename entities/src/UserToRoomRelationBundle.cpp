/*
 * Keeps the full relation set and its two indexes, by user and by room, in step. Each change is
 * applied to all three containers, and reads by user or room go to an index instead of scanning
 * the full set. An index holds no empty sets, which assertConsistency() checks along with the
 * contents.
 */
#include "UserToRoomRelationBundle.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

#include <QDebug>

namespace {
// Takes the pair out of the set stored under indexKey, which is the user id or the room id
// depending on the index. An unknown key is left alone.
void removeFromIndex(QHash<qint64, UserToRoomRelationSet> *index, qint64 indexKey, qint64 userId, qint64 roomId)
{
    const auto it = index->find(indexKey);
    if (it == index->end())
        return;
    it->removeByUserIdAndRoomId(userId, roomId);
    // Dropping the emptied set keeps the index from collecting keys of users and rooms that have
    // no relations left.
    if (it->isEmpty())
        index->erase(it);
}

// Sums the set sizes. With pairs (1, 10), (1, 11) and (2, 10) the user index gives 2 + 1 and the
// room index gives 2 + 1, both equal to the 3 relations in m_all.
qsizetype relationCount(const QHash<qint64, UserToRoomRelationSet> &index)
{
    qsizetype count = 0;
    for (const UserToRoomRelationSet &set : index)
        count += set.size();
    return count;
}
} // namespace

UserToRoomRelationBundle::UserToRoomRelationBundle(const UserToRoomRelationSet &all)
    : m_all(all)
{
    for (const UserToRoomRelation &relation : m_all) {
        // operator[] creates an empty set for a key seen for the first time, and the insert fills
        // it at once.
        m_byUserId[relation.userId()].insert(relation);
        m_byRoomId[relation.roomId()].insert(relation);
    }
}

void UserToRoomRelationBundle::insert(const UserToRoomRelation &relation)
{
    m_all.insert(relation);
    m_byUserId[relation.userId()].insert(relation);
    m_byRoomId[relation.roomId()].insert(relation);
}

void UserToRoomRelationBundle::removeByUserIdAndRoomId(qint64 userId, qint64 roomId)
{
    m_all.removeByUserIdAndRoomId(userId, roomId);
    removeFromIndex(&m_byUserId, userId, userId, roomId);
    removeFromIndex(&m_byRoomId, roomId, userId, roomId);
}

// Rooms without an index entry add nothing to the result.
UserToRoomRelationSet UserToRoomRelationBundle::selectByRoomIds(const FlatSet<qint64> &roomIds) const
{
    QList<UserToRoomRelation> relations;
    for (const qint64 roomId : roomIds) {
        const auto it = m_byRoomId.constFind(roomId);
        if (it != m_byRoomId.cend())
            relations.append(it->list());
    }
    // The joined lists are ordered within each room only: user 7 in room 10 comes before user 3 in
    // room 11. They therefore go through the set's list constructor instead of being taken as
    // sorted.
    return UserToRoomRelationSet(relations);
}

void UserToRoomRelationBundle::clear()
{
    m_all = UserToRoomRelationSet();
    m_byUserId.clear();
    m_byRoomId.clear();
}

// Checks everything and logs each problem instead of stopping at the first one.
bool UserToRoomRelationBundle::assertConsistency() const
{
    bool consistent = true;
    for (const UserToRoomRelation &relation : m_all) {
        const UserToRoomRelation byUser = selectByUserId(relation.userId())
                                              .findByUserIdAndRoomId(relation.userId(), relation.roomId());
        const UserToRoomRelation byRoom = selectByRoomId(relation.roomId())
                                              .findByUserIdAndRoomId(relation.userId(), relation.roomId());
        // Compares whole relations, so an index copy with outdated properties is reported as well
        // as an absent one.
        if (byUser != relation || byRoom != relation) {
            qCritical() << "Relation missing from an index:" << relation.toString();
            consistent = false;
        }
    }
    for (auto it = m_byUserId.cbegin(); it != m_byUserId.cend(); ++it) {
        if (it->isEmpty()) {
            qCritical() << "Empty user index entry; userId=" << it.key();
            consistent = false;
        }
    }
    for (auto it = m_byRoomId.cbegin(); it != m_byRoomId.cend(); ++it) {
        if (it->isEmpty()) {
            qCritical() << "Empty room index entry; roomId=" << it.key();
            consistent = false;
        }
    }
    // Every relation of m_all is in both indexes, so equal totals mean nothing else is there.
    if (relationCount(m_byUserId) != m_all.size() || relationCount(m_byRoomId) != m_all.size()) {
        qCritical() << "Index sizes differ from m_all.size()=" << m_all.size();
        consistent = false;
    }
    return consistent;
}

QString UserToRoomRelationBundle::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_all.size()", QString::number(m_all.size()));
    return helper.toString();
}
