#pragma once

#include "IssueStatus.h"
#include "IssueType.h"
#include "TextMessagePriority.h"
#include "application_config/TypedConfigSection.h"
#include "prime/FlatSet.h"

#include <QString>

class IssueFilter;

namespace task_board_view_impl {

// What the user chose on the task board of one profile (section "TaskBoard"): the rooms,
// statuses, types, priorities, reporters and assignees shown (an empty set restricts
// nothing), whether issues without assignees are wanted, and the sort of the notes.
class TaskBoardConfig : public TypedConfigSection<TaskBoardConfig>
{
public:
    static const QString ClassName;

    TaskBoardConfig();

    // The set's section, or the default one without a log line where the set has none
    // (sections from before the type was registered).
    static const TaskBoardConfig &findIn(const ConfigSections &sections);

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    // The filter of the board's issues: the stored selections in the filter's order.
    IssueFilter issueFilter() const;

    bool operator==(const TaskBoardConfig &other) const;
    bool operator!=(const TaskBoardConfig &other) const { return !(*this == other); }

    FlatSet<qint64> m_selectedRoomIds;
    FlatSet<IssueStatus> m_selectedIssueStatuses;
    FlatSet<IssueType> m_selectedIssueTypes;
    FlatSet<TextMessagePriority> m_selectedPriorities;
    FlatSet<qint64> m_selectedReportersUserIds;
    FlatSet<qint64> m_selectedAssigneesUserIds;
    // An IssueSortCriterion value as read; checked where it is used.
    qint32 m_sortCriterion = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_isUnassignedIssuesSelected = false;
};

} // namespace task_board_view_impl
