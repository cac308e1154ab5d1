/*
 * Offers each issue type as a menu action and turns the triggered action back into its value,
 * using the number stored with it under PropertyName.
 */
#include "SelectIssueTypeContextMenu.h"

#include "Resources.h"
#include "impl/Msg.h"
#include "impl/ValueMenuActions.h"
#include "widgets/button/MAction.h"

namespace text_message_view_kit {

namespace {

// Shared by the constructor, setCurrentIssueType() and onActionTriggered(), which must agree on
// it.
constexpr const char *PropertyName = "IssueType";

} // namespace

SelectIssueTypeContextMenu::SelectIssueTypeContextMenu()
    : MMenu(nullptr)
{
    using namespace text_message_view_kit_impl;
    addTitle(Msg::issue_type_title());
    for (const IssueType &value : IssueType::all()) {
        MAction *action = addValueAction(this, PropertyName, value.value(), Resources::global().issueTypeIcon(value),
                                         value.displayName());
        connect(action, &QAction::triggered, this, &SelectIssueTypeContextMenu::onActionTriggered);
    }
}

void SelectIssueTypeContextMenu::setCurrentIssueType(const IssueType &value)
{
    text_message_view_kit_impl::setCurrentValue(this, PropertyName, value.value());
}

void SelectIssueTypeContextMenu::onActionTriggered()
{
    // Depends on sender() being the triggered action; outside a signal delivery it would be null.
    emit issueTypeSelected(IssueType::fromInt(text_message_view_kit_impl::valueNumber(sender(), PropertyName)));
}

} // namespace text_message_view_kit
