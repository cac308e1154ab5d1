#pragma once

#include <QDebug>
#include <QList>
#include <QString>

namespace task_board_view_impl {

// The key by which the notes of a column are ordered.
class IssueSortCriterion
{
public:
    enum Value : qint32 {
        ByCreationTime = 0,
        ByCreator = 1,
        ByAssignee = 2,
        ByPriority = 3,
        ByIssueType = 4,
        ByLastModifiedTime = 5,
    };

    IssueSortCriterion() = default;
    IssueSortCriterion(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    // In menu order.
    static const QList<IssueSortCriterion> &allCriteria();
    // A number outside the enumeration is logged and gives ByCreationTime.
    static IssueSortCriterion fromInt(int value);

    QString toString() const;
    QString displayString() const;

    friend bool operator==(IssueSortCriterion a, IssueSortCriterion b) { return a.m_value == b.m_value; }
    friend bool operator!=(IssueSortCriterion a, IssueSortCriterion b) { return a.m_value != b.m_value; }

private:
    Value m_value = ByCreationTime;
};

QDebug operator<<(QDebug debug, IssueSortCriterion criterion);

} // namespace task_board_view_impl
