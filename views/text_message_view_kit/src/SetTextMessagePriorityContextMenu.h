#pragma once

#include "SelectTextMessagePriorityContextMenu.h"

class ViewContext;

namespace text_message_view_kit {

// The priority menu of a stored message: its current value disabled and kept in step with
// the message; a pick is sent to the server at once. The message is accented meanwhile.
class SetTextMessagePriorityContextMenu : public SelectTextMessagePriorityContextMenu
{
    Q_OBJECT

public:
    SetTextMessagePriorityContextMenu(qint64 textMessageId, ViewContext *viewContext);

public slots:
    void refresh();
    void onTextMessagePrioritySelected(const TextMessagePriority &value);

private:
    qint64 m_textMessageId;
    ViewContext *m_viewContext;
};

} // namespace text_message_view_kit
