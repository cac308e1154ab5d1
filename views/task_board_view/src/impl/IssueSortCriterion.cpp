/*
 * Ties every sort criterion to its number, its name for the log and its menu text through one
 * table, Rows. Numbers come in through fromInt, and the two text methods look the value up again,
 * so findRow is the one place where an unknown number is noticed and logged. A new criterion needs
 * an enumerator, a row in Rows and an entry in allCriteria.
 */
#include "impl/IssueSortCriterion.h"

#include "impl/Msg.h"

namespace task_board_view_impl {

namespace {

struct CriterionRow
{
    IssueSortCriterion::Value value;
    const char *name;
    // A function and not a QString, so the text is fetched when it is shown and not when the table
    // is initialized.
    QString (*displayString)();
};

// In value order; allCriteria gives the menu order.
const CriterionRow Rows[] = {
    {IssueSortCriterion::ByCreationTime, "ByCreationTime", &Msg::by_creation_time},
    {IssueSortCriterion::ByCreator, "ByCreator", &Msg::by_creator},
    {IssueSortCriterion::ByAssignee, "ByAssignee", &Msg::by_assignee},
    {IssueSortCriterion::ByPriority, "ByPriority", &Msg::by_priority},
    {IssueSortCriterion::ByIssueType, "ByIssueType", &Msg::by_issue_type},
    {IssueSortCriterion::ByLastModifiedTime, "ByLastModifiedTime", &Msg::by_last_modified_time},
};

const CriterionRow *findRow(int value)
{
    for (const CriterionRow &row : Rows) {
        if (row.value == value)
            return &row;
    }
    qCritical().noquote() << "Unexpected issue sort criterion value:" << value;
    return nullptr;
}

} // namespace

const QList<IssueSortCriterion> &IssueSortCriterion::allCriteria()
{
    static const QList<IssueSortCriterion> criteria = {ByCreationTime, ByLastModifiedTime, ByCreator,
                                                       ByAssignee,     ByPriority,         ByIssueType};
    return criteria;
}

IssueSortCriterion IssueSortCriterion::fromInt(int value)
{
    const CriterionRow *row = findRow(value);
    return row ? IssueSortCriterion(row->value) : IssueSortCriterion(ByCreationTime);
}

QString IssueSortCriterion::toString() const
{
    const CriterionRow *row = findRow(m_value);
    return row ? QString::fromLatin1(row->name) : QStringLiteral("Unknown");
}

QString IssueSortCriterion::displayString() const
{
    const CriterionRow *row = findRow(m_value);
    return row ? row->displayString() : QStringLiteral("--");
}

QDebug operator<<(QDebug debug, IssueSortCriterion criterion)
{
    // The name goes out without quotes; quoting is on again for what the caller streams next.
    debug.noquote() << criterion.toString();
    return debug.quote();
}

} // namespace task_board_view_impl
