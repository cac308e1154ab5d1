/*
 * Wraps the number of an issue type in a value type with comparison and QVariant support. The
 * conversions to and from numbers and texts are table lookups in the source file.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QMetaType>
#include <QString>

// What kind of work an issue is.
class IssueType
{
public:
    enum Value : quint8 {
        Task = 1,
        Subtask = 2,
        Bug = 3,
        Epic = 4,
        Story = 5,
        FeatureRequest = 6,
        MergeRequest = 7,
    };

    IssueType() = default;
    // Not explicit, so a bare enumerator such as Bug can be passed or returned where an IssueType
    // is expected.
    IssueType(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static IssueType fromInt(int value);
    static bool fromInt(int value, IssueType *issueType);
    QString name() const;
    QString displayName() const;
    static const FlatSet<IssueType> &all();

    friend bool operator==(IssueType a, IssueType b) { return a.m_value == b.m_value; }
    friend bool operator!=(IssueType a, IssueType b) { return a.m_value != b.m_value; }
    friend bool operator<(IssueType a, IssueType b) { return a.m_value < b.m_value; }

private:
    // A default object is a valid Task, not an undefined type.
    Value m_value = Task;
};

Q_DECLARE_METATYPE(IssueType)
