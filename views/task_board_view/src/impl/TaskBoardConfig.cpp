/*
 * Converts the board's settings between typed fields and the Opts they are stored as, finds the
 * section in a set of sections, and builds the IssueFilter from it. toOpts and fromOpts mirror
 * each other key by key, and the constructor gets its defaults by reading an empty Opts, so the
 * fallback values stand in fromOpts. A new field has to be added to toOpts, fromOpts and
 * operator==, and to issueFilter if it narrows the issues.
 */
#include "impl/TaskBoardConfig.h"

#include "IssueFilter.h"
#include "opts/Opts.h"

namespace task_board_view_impl {

namespace {

// These strings are the stored names of the settings. Changing one makes fromOpts miss the values
// saved under the old name and use the fallback, whatever the field is called in C++.
const QString RoomIdsKey = QStringLiteral("m_selectedRoomIds");
const QString StatusesKey = QStringLiteral("m_selectedIssueStatuses");
const QString TypesKey = QStringLiteral("m_selectedIssueTypes");
const QString PrioritiesKey = QStringLiteral("m_selectedPriorities");
const QString ReportersKey = QStringLiteral("m_selectedReportersUserIds");
const QString AssigneesKey = QStringLiteral("m_selectedAssigneesUserIds");
const QString SortCriterionKey = QStringLiteral("m_sortCriterion");
const QString SortOrderKey = QStringLiteral("m_sortOrder");
const QString UnassignedKey = QStringLiteral("m_isUnassignedIssuesSelected");

template<typename Enum>
QList<int> toInt32List(const FlatSet<Enum> &set)
{
    QList<int> values;
    values.reserve(set.size());
    for (const Enum &value : set)
        values.append(int(value.value()));
    return values;
}

// Each number through the type's fromInt, which maps an unknown one to its default.
template<typename Enum>
FlatSet<Enum> fromInt32List(const Opts &opts, const QString &key)
{
    // Being a set, it may end up smaller than the stored list: two unknown numbers both turn into
    // the default and are kept once.
    FlatSet<Enum> set;
    for (const int value : opts.getInt32List(key, {}))
        set.insert(Enum::fromInt(value));
    return set;
}

} // namespace

const QString TaskBoardConfig::ClassName = QStringLiteral("task_board_view_impl::TaskBoardConfig");

TaskBoardConfig::TaskBoardConfig()
    : TypedConfigSection(QStringLiteral("TaskBoard"))
{
    fromOpts(Opts());
}

const TaskBoardConfig &TaskBoardConfig::findIn(const ConfigSections &sections)
{
    // The cast relies on the class name alone, so ClassName must belong to this type only.
    if (const ConfigSection *found = sections.findConfigSectionByClassName(ClassName))
        return static_cast<const TaskBoardConfig &>(*found);
    return getDefault();
}

Opts TaskBoardConfig::toOpts() const
{
    Opts opts;
    opts.putInt64List(RoomIdsKey, m_selectedRoomIds.values());
    opts.putInt32List(StatusesKey, toInt32List(m_selectedIssueStatuses));
    opts.putInt32List(TypesKey, toInt32List(m_selectedIssueTypes));
    opts.putInt32List(PrioritiesKey, toInt32List(m_selectedPriorities));
    opts.putInt64List(ReportersKey, m_selectedReportersUserIds.values());
    opts.putInt64List(AssigneesKey, m_selectedAssigneesUserIds.values());
    opts.putInt32(SortCriterionKey, m_sortCriterion);
    opts.putInt32(SortOrderKey, int(m_sortOrder));
    opts.putBool(UnassignedKey, m_isUnassignedIssuesSelected);
    return opts;
}

void TaskBoardConfig::fromOpts(const Opts &opts)
{
    m_selectedRoomIds = FlatSet<qint64>(opts.getInt64List(RoomIdsKey, {}));
    m_selectedIssueStatuses = fromInt32List<IssueStatus>(opts, StatusesKey);
    m_selectedIssueTypes = fromInt32List<IssueType>(opts, TypesKey);
    m_selectedPriorities = fromInt32List<TextMessagePriority>(opts, PrioritiesKey);
    m_selectedReportersUserIds = FlatSet<qint64>(opts.getInt64List(ReportersKey, {}));
    m_selectedAssigneesUserIds = FlatSet<qint64>(opts.getInt64List(AssigneesKey, {}));
    // Kept as read, so a number that no criterion has survives a load and a save unchanged.
    m_sortCriterion = opts.getInt32(SortCriterionKey, 0);
    // Just 1 means descending; a missing key, 0 or 7 gives ascending.
    m_sortOrder = opts.getInt32(SortOrderKey, 0) == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_isUnassignedIssuesSelected = opts.getBool(UnassignedKey, false);
}

IssueFilter TaskBoardConfig::issueFilter() const
{
    // The first three arguments have the same type, so the compiler wouldn't notice if reporters,
    // rooms and assignees were swapped.
    return IssueFilter(m_selectedReportersUserIds, m_selectedRoomIds, m_selectedAssigneesUserIds,
                       m_selectedIssueTypes, m_selectedIssueStatuses, m_selectedPriorities,
                       m_isUnassignedIssuesSelected);
}

bool TaskBoardConfig::operator==(const TaskBoardConfig &other) const
{
    return m_selectedRoomIds == other.m_selectedRoomIds && m_selectedIssueStatuses == other.m_selectedIssueStatuses
        && m_selectedIssueTypes == other.m_selectedIssueTypes && m_selectedPriorities == other.m_selectedPriorities
        && m_selectedReportersUserIds == other.m_selectedReportersUserIds
        && m_selectedAssigneesUserIds == other.m_selectedAssigneesUserIds && m_sortCriterion == other.m_sortCriterion
        && m_sortOrder == other.m_sortOrder && m_isUnassignedIssuesSelected == other.m_isUnassignedIssuesSelected;
}

} // namespace task_board_view_impl
