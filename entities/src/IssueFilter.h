/*
 * Holds the criteria by which issues are chosen and makes the filter usable as a hash key. The
 * sets and the flag are set at construction and have no setters, so a changed choice means a new
 * filter object. Equality and hashCode() read the same seven members.
 */
#pragma once

#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMessagePriority.h"

#include "prime/FlatSet.h"

#include <QString>

// Forward declarations are enough, since this header uses both classes only by reference.
class TextMessage;
class TextMessageProperties;

// True when the set places no restriction or holds the value.
template <template <typename> class Set, typename T>
bool isEmptyOrContains(const Set<T> &set, const T &value)
{
    return set.isEmpty() || set.contains(value);
}

// The task board's choice of issues. Each criterion is a set; an empty set places no
// restriction.
class IssueFilter
{
public:
    // A default filter lets every issue through: all sets are empty and the flag is false.
    IssueFilter() = default;
    IssueFilter(const FlatSet<long long> &userIds, const FlatSet<long long> &roomIds,
                const FlatSet<long long> &assigneesUserIds, const FlatSet<IssueType> &issueTypes,
                const FlatSet<IssueStatus> &issueStatuses, const FlatSet<TextMessagePriority> &priorities,
                bool isUnassignedIssuesIncluded);

    // The set accessors return references into the filter, valid only as long as it lives.
    const FlatSet<long long> &userIds() const { return m_userIds; }
    const FlatSet<long long> &roomIds() const { return m_roomIds; }
    const FlatSet<long long> &assigneesUserIds() const { return m_assigneesUserIds; }
    const FlatSet<IssueType> &issueTypes() const { return m_issueTypes; }
    const FlatSet<IssueStatus> &issueStatuses() const { return m_issueStatuses; }
    const FlatSet<TextMessagePriority> &priorities() const { return m_priorities; }
    bool isUnassignedIssuesIncluded() const { return m_isUnassignedIssuesIncluded; }

    // False for every message that is no issue.
    bool matches(const TextMessage &textMessage) const;
    bool matches(long long userId, long long roomId, const TextMessageProperties &properties) const;
    bool matchesAssignees(const FlatSet<long long> &issueAssignees) const;

    // Must compare every member that hashCode() mixes in; otherwise two equal filters could hash
    // differently and break lookups in hash containers.
    friend bool operator==(const IssueFilter &a, const IssueFilter &b)
    {
        return a.m_userIds == b.m_userIds && a.m_roomIds == b.m_roomIds
            && a.m_assigneesUserIds == b.m_assigneesUserIds && a.m_issueTypes == b.m_issueTypes
            && a.m_issueStatuses == b.m_issueStatuses && a.m_priorities == b.m_priorities
            && a.m_isUnassignedIssuesIncluded == b.m_isUnassignedIssuesIncluded;
    }
    friend bool operator!=(const IssueFilter &a, const IssueFilter &b) { return !(a == b); }

    size_t hashCode(size_t seed) const;

    QString toString() const;

private:
    FlatSet<long long> m_userIds;
    FlatSet<long long> m_roomIds;
    FlatSet<long long> m_assigneesUserIds;
    FlatSet<IssueType> m_issueTypes;
    FlatSet<IssueStatus> m_issueStatuses;
    FlatSet<TextMessagePriority> m_priorities;
    // Read together with m_assigneesUserIds: if that set is empty, true narrows the choice to
    // unassigned issues instead of widening it.
    bool m_isUnassignedIssuesIncluded = false;
};

// A free function beside the class, so that QHash and QSet find it by argument-dependent lookup.
inline size_t qHash(const IssueFilter &issueFilter, size_t seed = 0)
{
    return issueFilter.hashCode(seed);
}
