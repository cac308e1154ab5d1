/*
 * Offers each issue status as a menu action. The action is created with the number of its value,
 * and one shared slot reads that number back from the action that was triggered.
 */
#include "SelectIssueStatusContextMenu.h"

#include "Resources.h"
#include "impl/Msg.h"
#include "impl/ValueMenuActions.h"
#include "widgets/button/MAction.h"

namespace text_message_view_kit {

namespace {

// Writing, marking and reading the number must use the same name, hence one constant.
constexpr const char *PropertyName = "IssueStatus";

} // namespace

SelectIssueStatusContextMenu::SelectIssueStatusContextMenu()
    : MMenu(nullptr)
{
    using namespace text_message_view_kit_impl;
    addTitle(Msg::issue_status_title());
    for (const IssueStatus &value : IssueStatus::all()) {
        MAction *action = addValueAction(this, PropertyName, value.value(), Resources::global().issueStatusIcon(value),
                                         value.displayName());
        connect(action, &QAction::triggered, this, &SelectIssueStatusContextMenu::onActionTriggered);
    }
}

void SelectIssueStatusContextMenu::setCurrentIssueStatus(const IssueStatus &value)
{
    text_message_view_kit_impl::setCurrentValue(this, PropertyName, value.value());
}

void SelectIssueStatusContextMenu::onActionTriggered()
{
    // sender() is set only while a signal is being delivered, so this slot must not be called
    // directly.
    emit issueStatusSelected(IssueStatus::fromInt(text_message_view_kit_impl::valueNumber(sender(), PropertyName)));
}

} // namespace text_message_view_kit
