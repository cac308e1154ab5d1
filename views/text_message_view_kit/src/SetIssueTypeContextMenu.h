#pragma once

#include "SelectIssueTypeContextMenu.h"

class ViewContext;

namespace text_message_view_kit {

// The issue type menu of a stored message: its current value disabled and kept in step with
// the message; a pick is sent to the server at once. The message is accented meanwhile.
class SetIssueTypeContextMenu : public SelectIssueTypeContextMenu
{
    Q_OBJECT

public:
    SetIssueTypeContextMenu(qint64 textMessageId, ViewContext *viewContext);

public slots:
    void refresh();
    void onIssueTypeSelected(const IssueType &value);

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
};

} // namespace text_message_view_kit
