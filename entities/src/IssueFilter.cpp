/*
 * Tests issues against the sets of a filter, and hashes and prints the filter. The matches()
 * overload for a whole message turns away other message types and passes the ids and properties on
 * to the second overload, where all six criteria must hold. Five of them go through
 * isEmptyOrContains(); the assignees follow rules of their own in matchesAssignees(), because an
 * issue can have several assignees or none.
 */
#include "IssueFilter.h"

#include "TextMessage.h"
#include "TextMessageProperties.h"

#include <QHashFunctions>
#include <QStringList>

namespace {

// Qt's range hash over the elements' integer hashes.
template <typename T, typename ToInteger>
size_t rangeHash(const FlatSet<T> &set, size_t seed, ToInteger toInteger)
{
    // An empty set hashes to the seed itself. Each element is mixed into the running value, so the
    // iteration order of the set counts.
    size_t v = seed;
    for (const T &element : set) {
        const size_t h = qHash(toInteger(element), size_t(0));
        v ^= h + 0x9e3779b9 + (v << 6) + (v >> 2);
    }
    return v;
}

template <typename T>
QString joinNames(const FlatSet<T> &set)
{
    QStringList names;
    names.reserve(set.size());
    for (const T &element : set)
        names.append(element.name());
    return QLatin1Char('{') + names.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString joinIds(const FlatSet<long long> &set)
{
    QStringList ids;
    ids.reserve(set.size());
    for (long long id : set)
        ids.append(QString::number(id));
    return QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

IssueFilter::IssueFilter(const FlatSet<long long> &userIds, const FlatSet<long long> &roomIds,
                         const FlatSet<long long> &assigneesUserIds, const FlatSet<IssueType> &issueTypes,
                         const FlatSet<IssueStatus> &issueStatuses, const FlatSet<TextMessagePriority> &priorities,
                         bool isUnassignedIssuesIncluded)
    : m_userIds(userIds)
    , m_roomIds(roomIds)
    , m_assigneesUserIds(assigneesUserIds)
    , m_issueTypes(issueTypes)
    , m_issueStatuses(issueStatuses)
    , m_priorities(priorities)
    , m_isUnassignedIssuesIncluded(isUnassignedIssuesIncluded)
{
}

// The type check comes first, so the issue properties are read only for issues.
bool IssueFilter::matches(const TextMessage &textMessage) const
{
    if (textMessage.textMessageType() != TextMessageType::Issue)
        return false;
    return matches(textMessage.userId(), textMessage.roomId(), textMessage.properties());
}

// Does not check that the properties belong to an issue; that is left to the caller. The && chain
// stops at the first criterion that fails.
bool IssueFilter::matches(long long userId, long long roomId, const TextMessageProperties &properties) const
{
    return isEmptyOrContains(m_userIds, userId) && isEmptyOrContains(m_roomIds, roomId)
        && matchesAssignees(properties.issueAssignees())
        && isEmptyOrContains(m_issueTypes, properties.issueType())
        && isEmptyOrContains(m_issueStatuses, properties.issueStatus())
        && isEmptyOrContains(m_priorities, properties.priority());
}

// With no assignees chosen, the flag decides alone: false lets every issue through, true keeps
// only the unassigned ones. With the choice {5} and the flag set, unassigned issues and those of
// user 5 match; with the flag clear, only those of user 5 do.
bool IssueFilter::matchesAssignees(const FlatSet<long long> &issueAssignees) const
{
    if (issueAssignees.isEmpty())
        return m_isUnassignedIssuesIncluded || m_assigneesUserIds.isEmpty();
    if (m_assigneesUserIds.isEmpty())
        return !m_isUnassignedIssuesIncluded;
    // Both sets hold something here, and one shared id is enough: the choice {5, 8} matches an
    // issue assigned to {8, 9}.
    for (long long assignee : m_assigneesUserIds) {
        for (long long issueAssignee : issueAssignees) {
            if (issueAssignee == assignee)
                return true;
        }
    }
    return false;
}

size_t IssueFilter::hashCode(size_t seed) const
{
    const auto id = [](long long value) { return value; };
    // Turns the enum wrappers into plain ints for rangeHash(); the ids go in as they are.
    const auto number = [](const auto &value) { return int(value.value()); };
    size_t sum = rangeHash(m_userIds, seed, id);
    sum += rangeHash(m_roomIds, seed, id);
    sum += rangeHash(m_assigneesUserIds, seed, id);
    sum += rangeHash(m_issueTypes, seed, number);
    sum += rangeHash(m_issueStatuses, seed, number);
    sum += rangeHash(m_priorities, seed, number);
    // The flag adds one of two fixed bit patterns, so filters that differ only in the flag get
    // different terms here.
    sum += qHash(m_isUnassignedIssuesIncluded ? 0xAAAAAAAAu : 0x55555555u, seed);
    return sum;
}

QString IssueFilter::toString() const
{
    return QStringLiteral("IssueFilter[m_userIds=") + joinIds(m_userIds)
        + QStringLiteral(", m_roomIds=") + joinIds(m_roomIds)
        + QStringLiteral(", m_assigneesUserIds=") + joinIds(m_assigneesUserIds)
        + QStringLiteral(", m_issueTypes=") + joinNames(m_issueTypes)
        + QStringLiteral(", m_issueStatuses=") + joinNames(m_issueStatuses)
        + QStringLiteral(", m_priorities=") + joinNames(m_priorities)
        + QStringLiteral(", m_isUnassignedIssuesIncluded=")
        + (m_isUnassignedIssuesIncluded ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(']');
}
