/*
 * Binds the generic check-box filter to issue statuses: the traits name the values, the section's
 * field and the title words, and the template does the loading and saving.
 */
#pragma once

#include "IssueStatus.h"
#include "impl/EnumFilterOptionsWidget.h"

namespace task_board_view_impl {

// Used only at compile time. The field is a pointer to member, so the template reads and writes
// the section's status set through it.
struct ByIssueStatusFilterOptionsWidgetTraits
{
    using Enum = IssueStatus;
    static constexpr FlatSet<IssueStatus> TaskBoardConfig::*field = &TaskBoardConfig::m_selectedIssueStatuses;
    static auto all() { return IssueStatus::all(); }
    static QString noFilter() { return Msg::no_filter_by_status(); }
    static QString singular() { return Msg::status_word(); }
    static QString plural() { return Msg::statuses_word(); }
};

// The statuses shown, one column each.
class ByIssueStatusFilterOptionsWidget : public EnumFilterOptionsWidget<ByIssueStatusFilterOptionsWidgetTraits>
{
public:
    using EnumFilterOptionsWidget::EnumFilterOptionsWidget;

    FlatSet<IssueStatus> selectedIssueStatuses() const { return selectedValues(); }
};

} // namespace task_board_view_impl
