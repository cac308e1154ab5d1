/*
 * Lists the markup types as actions, each tagged with the number of its type, and turns the number
 * of the triggered action back into a type for the signal. The menu keeps no value of its own: the
 * caller marks the current one after building it.
 */
#include "SelectTextMarkupTypeContextMenu.h"

#include "Resources.h"
#include "impl/Msg.h"
#include "impl/ValueMenuActions.h"
#include "widgets/button/MAction.h"

namespace text_message_view_kit {

namespace {

// Adding, marking and reading back must all use this same key, or the number of an action is not
// found.
constexpr const char *PropertyName = "TextMarkupType";

// The type's name without its leading "Text", in every language: "Plain", "Html", ...
QString markupEntryText(const TextMarkupType &value)
{
    const QString name = value.name();
    // Skips the four letters of "Text"; a name that starts otherwise is returned whole.
    return name.startsWith(QLatin1String("Text")) ? name.mid(4) : name;
}

} // namespace

SelectTextMarkupTypeContextMenu::SelectTextMarkupTypeContextMenu()
    : MMenu(nullptr)
{
    using namespace text_message_view_kit_impl;
    addTitle(Msg::text_markup());
    for (const TextMarkupType &value : TextMarkupType::all()) {
        MAction *action = addValueAction(this, PropertyName, value.value(),
                                         Resources::global().textMarkupTypeIcon(value), markupEntryText(value));
        connect(action, &QAction::triggered, this, &SelectTextMarkupTypeContextMenu::onActionTriggered);
    }
}

void SelectTextMarkupTypeContextMenu::setCurrentTextMarkupType(const TextMarkupType &value)
{
    text_message_view_kit_impl::setCurrentValue(this, PropertyName, value.value());
}

void SelectTextMarkupTypeContextMenu::onActionTriggered()
{
    emit textMarkupTypeSelected(
        TextMarkupType::fromInt(text_message_view_kit_impl::valueNumber(sender(), PropertyName)));
}

} // namespace text_message_view_kit
