/*
 * Selects, removes and regroups memberships by room or by user. The code leans on the set's order,
 * by user id and then by room id: some results can be built in order directly, others need sorting
 * first.
 */
#include "UserToRoomRelationSet.h"

#include "prime/StringUtil.h"

#include <QDebug>
#include <QStringList>

// Scans the whole list, as one room's relations are scattered among the users. removeIf keeps the
// order of the rest, so no sorting is needed afterwards.
void UserToRoomRelationSet::removeAllByRoomId(qint64 roomId)
{
    m_entities.removeIf([roomId](const UserToRoomRelation &relation) { return relation.roomId() == roomId; });
}

void UserToRoomRelationSet::removeAllByUserId(qint64 userId)
{
    m_entities.removeIf([userId](const UserToRoomRelation &relation) { return relation.userId() == userId; });
}

UserToRoomRelationSet UserToRoomRelationSet::selectByRoomId(qint64 roomId) const
{
    QMap<qint64, UserToRoomRelation> byUserId;
    for (const UserToRoomRelation &relation : m_entities) {
        if (relation.roomId() != roomId)
            continue;
        // A set holds one relation per pair, so a repeat means that rule was broken. It is logged,
        // and the later relation replaces the earlier one.
        if (byUserId.contains(relation.userId())) {
            qCritical() << "Duplication detected; userId=" << relation.userId() << ", roomId=" << roomId;
        }
        byUserId.insert(relation.userId(), relation);
    }
    UserToRoomRelationSet result;
    result.m_entities = byUserId.values(); // ascending user ids within one room
    return result;
}

// Room ids come out unordered and repeated: pairs (1, 10), (1, 11), (2, 10) give 10, 11, 10. They
// are collected first and turned into a set in one go.
FlatSet<qint64> UserToRoomRelationSet::roomIds() const
{
    QList<qint64> ids;
    ids.reserve(m_entities.size());
    for (const UserToRoomRelation &relation : m_entities)
        ids.append(relation.roomId());
    return FlatSet<qint64>(ids);
}

FlatSet<qint64> UserToRoomRelationSet::userIds() const
{
    FlatSet<qint64> ids;
    for (const UserToRoomRelation &relation : m_entities)
        ids.insert(relation.userId()); // ascending: appended without a search
    return ids;
}

// Pairs (1, 10), (2, 10), (2, 11) give 10 with users 1 and 2, and 11 with user 2. A room without
// relations has no key.
QMap<qint64, FlatSet<qint64>> UserToRoomRelationSet::roomIdToUserIdsMap() const
{
    QMap<qint64, FlatSet<qint64>> result;
    for (const UserToRoomRelation &relation : m_entities)
        result[relation.roomId()].insert(relation.userId());
    return result;
}

QString UserToRoomRelationSet::toString() const
{
    QStringList texts;
    for (const UserToRoomRelation &relation : m_entities) {
        texts.append(QString::number(relation.userId()) + u':' + QString::number(relation.roomId()) + u':'
                     + relation.properties().toString());
    }
    return StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO) + u'[' + texts.join(QStringLiteral(", "))
           + u']';
}
