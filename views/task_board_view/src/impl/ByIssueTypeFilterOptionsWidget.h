/*
 * Binds the generic check-box filter to issue types: the template creates one box per type and
 * keeps the checked ones in the section's field named by the traits.
 */
#pragma once

#include "IssueType.h"
#include "impl/EnumFilterOptionsWidget.h"

namespace task_board_view_impl {

// The enumeration and the field must agree: the template assigns its set of checked values
// straight to this member.
struct ByIssueTypeFilterOptionsWidgetTraits
{
    using Enum = IssueType;
    static constexpr FlatSet<IssueType> TaskBoardConfig::*field = &TaskBoardConfig::m_selectedIssueTypes;
    static auto all() { return IssueType::all(); }
    static QString noFilter() { return Msg::no_filter_by_type(); }
    static QString singular() { return Msg::type_word(); }
    static QString plural() { return Msg::types_word(); }
};

// The issue types shown.
class ByIssueTypeFilterOptionsWidget : public EnumFilterOptionsWidget<ByIssueTypeFilterOptionsWidgetTraits>
{
public:
    using EnumFilterOptionsWidget::EnumFilterOptionsWidget;

    FlatSet<IssueType> selectedIssueTypes() const { return selectedValues(); }
};

} // namespace task_board_view_impl
