/*
 * Keeps the chosen issue type, shows it as icon and tool tip, and opens a fresh menu on each click
 * with that type marked as current.
 */
#include "SelectIssueTypeButton.h"

#include "SelectIssueTypeContextMenu.h"
#include "Resources.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "widgets/button/MButtonStyle.h"

namespace text_message_view_kit {

using text_message_view_kit_impl::Msg;

SelectIssueTypeButton::SelectIssueTypeButton(ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
{
    setStyle(MButtonStyleRound::global());
    connect(this, &QPushButton::clicked, this, &SelectIssueTypeButton::onClicked);
    // Task is the starting value and setIssueType(Task) would return early, so the first icon has
    // to be set here.
    refresh();
}

void SelectIssueTypeButton::setIssueType(const IssueType &value)
{
    if (value == m_issueType)
        return;
    m_issueType = value;
    // Comes before the signal so that a receiver looking at the button sees the new icon and tool
    // tip.
    refresh();
    emit issueTypeChanged(m_issueType);
}

void SelectIssueTypeButton::onClicked()
{
    auto *menu = new SelectIssueTypeContextMenu();
    menu->setCurrentIssueType(m_issueType);
    connect(menu, &SelectIssueTypeContextMenu::issueTypeSelected, this, &SelectIssueTypeButton::setIssueType);
    m_viewContext->popup(menu);
}

void SelectIssueTypeButton::refresh()
{
    setIcon(Resources::global().issueTypeIcon(m_issueType));
    setToolTip(Msg::issue_type_prefix() + m_issueType.name());
}

} // namespace text_message_view_kit
