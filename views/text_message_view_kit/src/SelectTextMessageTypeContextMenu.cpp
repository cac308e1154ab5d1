/*
 * Holds an action for each message type, tagged with the type's number, and hides those that are
 * not offered. The owner passes the allowed types and the current one, and may do so again while
 * the menu is open. A pick is read from the action's number and announced by signal.
 */
#include "SelectTextMessageTypeContextMenu.h"

#include "Resources.h"
#include "impl/Msg.h"
#include "impl/ValueMenuActions.h"
#include "widgets/button/MAction.h"

namespace text_message_view_kit {

namespace {

constexpr const char *PropertyName = "TextMessageType";

} // namespace

SelectTextMessageTypeContextMenu::SelectTextMessageTypeContextMenu()
    : MMenu(nullptr)
{
    addTitle(text_message_view_kit_impl::Msg::text_message_type());
    createActions();
}

void SelectTextMessageTypeContextMenu::createActions()
{
    for (const TextMessageType &value : TextMessageType::all()) {
        MAction *action = text_message_view_kit_impl::addValueAction(
            this, PropertyName, value.value(), Resources::global().textMessageTypeIcon(value), value.displayName());
        connect(action, &QAction::triggered, this, &SelectTextMessageTypeContextMenu::onActionTriggered);
    }
}

TextMessageType SelectTextMessageTypeContextMenu::findTextMessageType(QAction *action) const
{
    return TextMessageType::fromInt(text_message_view_kit_impl::valueNumber(action, PropertyName));
}

void SelectTextMessageTypeContextMenu::setTextMessageTypes(const QList<TextMessageType> &textMessageTypes)
{
    // Actions are hidden, not removed, so a type that is allowed again reappears without a
    // rebuild. Given Regular and Meeting, the Issue action is hidden.
    for (QAction *action : actions())
        action->setVisible(textMessageTypes.contains(findTextMessageType(action)));
}

void SelectTextMessageTypeContextMenu::setCurrentTextMessageType(const TextMessageType &textMessageType)
{
    text_message_view_kit_impl::setCurrentValue(this, PropertyName, textMessageType.value());
}

void SelectTextMessageTypeContextMenu::onActionTriggered()
{
    // Works only when run from an action's signal; a direct call has no sender to read the type
    // from.
    emit textMessageTypeSelected(findTextMessageType(qobject_cast<QAction *>(sender())));
}

} // namespace text_message_view_kit
