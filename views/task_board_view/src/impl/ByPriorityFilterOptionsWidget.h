/*
 * Binds the generic check-box filter to message priorities; the traits supply what differs from
 * the other filters, and the template handles the boxes, the title and the storage.
 */
#pragma once

#include "TextMessagePriority.h"
#include "impl/EnumFilterOptionsWidget.h"

namespace task_board_view_impl {

// The order of all() is the order of the boxes, as the template adds one for each value while it
// walks the list.
struct ByPriorityFilterOptionsWidgetTraits
{
    using Enum = TextMessagePriority;
    static constexpr FlatSet<TextMessagePriority> TaskBoardConfig::*field = &TaskBoardConfig::m_selectedPriorities;
    static auto all() { return TextMessagePriority::all(); }
    static QString noFilter() { return Msg::no_filter_by_priority(); }
    static QString singular() { return Msg::priority_word(); }
    static QString plural() { return Msg::priorities_word(); }
};

// The priorities shown.
class ByPriorityFilterOptionsWidget : public EnumFilterOptionsWidget<ByPriorityFilterOptionsWidgetTraits>
{
public:
    using EnumFilterOptionsWidget::EnumFilterOptionsWidget;

    FlatSet<TextMessagePriority> selectedPriorities() const { return selectedValues(); }
};

} // namespace task_board_view_impl
