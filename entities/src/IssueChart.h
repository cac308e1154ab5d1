/*
 * Holds the finished result of an issue selection: message ids grouped by status, plus three id
 * sets. The constructor stores the collections as given; nothing here derives one from another or
 * checks that they agree. There are no setters, so a chart changes only by assignment.
 */
#pragma once

#include "IssueStatus.h"

#include "prime/FlatSet.h"

#include <QHash>

// The issues that a filter selects, grouped by status, with the rooms, reporters and
// assignees that occur among them.
class IssueChart
{
public:
    IssueChart() = default;
    IssueChart(const QHash<IssueStatus, FlatSet<long long>> &textMessageIdsByIssueStatus,
               const FlatSet<long long> &roomIds, const FlatSet<long long> &userIds,
               const FlatSet<long long> &assigneesUserIds)
        : m_textMessageIdsByIssueStatus(textMessageIdsByIssueStatus)
        , m_roomIds(roomIds)
        , m_userIds(userIds)
        , m_assigneesUserIds(assigneesUserIds)
    {
    }

    // Ascending; empty when no matching issue has the status.
    FlatSet<long long> textMessageIdsByIssueStatus(IssueStatus issueStatus) const
    {
        // A status without an entry yields a default-constructed set, and the look-up adds nothing
        // to the hash.
        return m_textMessageIdsByIssueStatus.value(issueStatus);
    }
    // The reference lives only as long as the chart. QHash iterates in no fixed order, so sort the
    // statuses where order matters.
    const QHash<IssueStatus, FlatSet<long long>> &textMessageIdsByIssueStatusMap() const
    {
        return m_textMessageIdsByIssueStatus;
    }
    const FlatSet<long long> &roomIds() const { return m_roomIds; }
    const FlatSet<long long> &userIds() const { return m_userIds; }
    const FlatSet<long long> &assigneesUserIds() const { return m_assigneesUserIds; }

    friend bool operator==(const IssueChart &a, const IssueChart &b)
    {
        // A status mapped to an empty set is not equal to a missing status, although the look-up
        // by status answers both alike.
        return a.m_textMessageIdsByIssueStatus == b.m_textMessageIdsByIssueStatus && a.m_roomIds == b.m_roomIds
            && a.m_userIds == b.m_userIds && a.m_assigneesUserIds == b.m_assigneesUserIds;
    }
    friend bool operator!=(const IssueChart &a, const IssueChart &b) { return !(a == b); }

private:
    QHash<IssueStatus, FlatSet<long long>> m_textMessageIdsByIssueStatus;
    FlatSet<long long> m_roomIds;
    FlatSet<long long> m_userIds;
    FlatSet<long long> m_assigneesUserIds;
};
