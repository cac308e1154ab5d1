#pragma once

#include "SelectIssueStatusContextMenu.h"

class ViewContext;

namespace text_message_view_kit {

// The issue status menu of a stored message: its current value disabled and kept in step with
// the message; a pick is sent to the server at once. The message is accented meanwhile.
class SetIssueStatusContextMenu : public SelectIssueStatusContextMenu
{
    Q_OBJECT

public:
    SetIssueStatusContextMenu(qint64 textMessageId, ViewContext *viewContext);

    // Builds the menu of the message and pops it up through the view context.
    static void popup(qint64 textMessageId, ViewContext *viewContext);
    using MMenu::popup;

public slots:
    void refresh();
    void onIssueStatusSelected(const IssueStatus &value);

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
};

} // namespace text_message_view_kit
