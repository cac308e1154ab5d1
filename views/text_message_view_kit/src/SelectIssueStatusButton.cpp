/*
 * Keeps the chosen issue status and mirrors it in icon and tool tip. A pick in the menu comes back
 * through setIssueStatus(), the same path as a change from code.
 */
#include "SelectIssueStatusButton.h"

#include "SelectIssueStatusContextMenu.h"
#include "Resources.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "widgets/button/MButtonStyle.h"

namespace text_message_view_kit {

using text_message_view_kit_impl::Msg;

SelectIssueStatusButton::SelectIssueStatusButton(ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
{
    setStyle(MButtonStyleRound::global());
    connect(this, &QPushButton::clicked, this, &SelectIssueStatusButton::onClicked);
    // Needed for the starting value: setIssueStatus() returns early for Backlog, so it would not
    // set the icon.
    refresh();
}

void SelectIssueStatusButton::setIssueStatus(const IssueStatus &value)
{
    if (value == m_issueStatus)
        return;
    m_issueStatus = value;
    // The button is updated before the signal, so receivers find it already showing the new value.
    refresh();
    emit issueStatusChanged(m_issueStatus);
}

void SelectIssueStatusButton::onClicked()
{
    auto *menu = new SelectIssueStatusContextMenu();
    menu->setCurrentIssueStatus(m_issueStatus);
    connect(menu, &SelectIssueStatusContextMenu::issueStatusSelected, this, &SelectIssueStatusButton::setIssueStatus);
    m_viewContext->popup(menu);
}

void SelectIssueStatusButton::refresh()
{
    setIcon(Resources::global().issueStatusIcon(m_issueStatus));
    setToolTip(Msg::issue_status_prefix() + m_issueStatus.name());
}

} // namespace text_message_view_kit
