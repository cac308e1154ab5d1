/*
 * Wraps the status number in a small value type that can be compared, ordered, hashed and stored
 * in a QVariant.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

// Where an issue stands on the task board. The number 6 is no status.
class IssueStatus
{
public:
    enum Value : quint8 {
        Backlog = 1,
        ToDo = 2,
        InProgress = 3,
        ToVerify = 4,
        Done = 5,
        // Skips 6, so code must not count through the values from Backlog to Declined; all() gives
        // the existing ones.
        Declined = 7,
    };

    IssueStatus() = default;
    IssueStatus(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static IssueStatus fromInt(int value);
    static bool fromInt(int value, IssueStatus *issueStatus);
    QString name() const;
    QString displayName() const;
    static const FlatSet<IssueStatus> &all();

    friend bool operator==(IssueStatus a, IssueStatus b) { return a.m_value == b.m_value; }
    friend bool operator!=(IssueStatus a, IssueStatus b) { return a.m_value != b.m_value; }
    // Orders by number, which puts Declined after Done.
    friend bool operator<(IssueStatus a, IssueStatus b) { return a.m_value < b.m_value; }

private:
    Value m_value = Backlog;
};

// The cast selects the hash for int instead of calling this overload again.
inline size_t qHash(IssueStatus issueStatus, size_t seed = 0)
{
    return qHash(int(issueStatus.value()), seed);
}

Q_DECLARE_METATYPE(IssueStatus)
