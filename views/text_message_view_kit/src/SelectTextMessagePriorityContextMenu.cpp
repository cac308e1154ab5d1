/*
 * Lists the priorities as actions tagged with their numbers and announces the one picked. The
 * number travels with the action, so a single slot serves all entries and needs no table from
 * action to priority.
 */
#include "SelectTextMessagePriorityContextMenu.h"

#include "Resources.h"
#include "impl/Msg.h"
#include "impl/ValueMenuActions.h"
#include "widgets/button/MAction.h"

namespace text_message_view_kit {

namespace {

// Shared by the constructor, the marking of the current value and the slot; the three must agree.
constexpr const char *PropertyName = "TextMessagePriority";

} // namespace

SelectTextMessagePriorityContextMenu::SelectTextMessagePriorityContextMenu()
    : MMenu(nullptr)
{
    using namespace text_message_view_kit_impl;
    addTitle(Msg::priority());
    for (const TextMessagePriority &value : TextMessagePriority::all()) {
        MAction *action = addValueAction(this, PropertyName, value.value(),
                                         Resources::global().textMessagePriorityIcon(value), value.displayName());
        connect(action, &QAction::triggered, this, &SelectTextMessagePriorityContextMenu::onActionTriggered);
    }
}

void SelectTextMessagePriorityContextMenu::setCurrentTextMessagePriority(const TextMessagePriority &value)
{
    text_message_view_kit_impl::setCurrentValue(this, PropertyName, value.value());
}

void SelectTextMessagePriorityContextMenu::onActionTriggered()
{
    // sender() is the triggered action only while the slot runs from its signal.
    emit textMessagePrioritySelected(
        TextMessagePriority::fromInt(text_message_view_kit_impl::valueNumber(sender(), PropertyName)));
}

} // namespace text_message_view_kit
