/*
 * Filters a user set by id or by admin flag and prints it as a list of ids. Both filters return
 * new sets and leave this one unchanged.
 */
#include "UserSet.h"

#include "prime/StringUtil.h"

#include <QStringList>

// Stores the list as it is, so callers must pass users ascending by id without duplicates. A
// filtered part of a valid set already meets this.
UserSet UserSet::fromSortedList(const QList<User> &users)
{
    UserSet result;
    result.m_entities = users;
    return result;
}

UserSet UserSet::usersByUserIds(const FlatSet<long long> &userIds) const
{
    return fromSortedList(selected([&userIds](const User &user) { return userIds.contains(user.userId()); }));
}

UserSet UserSet::usersByAdminRole(bool isAdmin) const
{
    return fromSortedList(selected([isAdmin](const User &user) { return user.isAdmin() == isAdmin; }));
}

QString UserSet::toString() const
{
    QStringList ids;
    for (const User &user : m_entities)
        ids.append(QString::number(user.userId()));
    return StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO) + u'[' + ids.join(QStringLiteral(", ")) + u']';
}
