#pragma once

#include "widgets/mmenu/MMenu.h"

class TextMessageWidgetNeeds;

namespace text_message_widget_impl {

// The menu of a right click on an attachment tile: the attachment's actions and a way on
// to the message's menu. The attachment is accented while the menu exists.
class AttachmentContextMenu : public MMenu
{
    Q_OBJECT

public:
    AttachmentContextMenu(qint64 attachmentId, TextMessageWidgetNeeds *needs);

    static void popup(qint64 attachmentId, TextMessageWidgetNeeds *needs);

public slots:
    void onTextMessageActionTriggered();

private:
    qint64 m_attachmentId;
    TextMessageWidgetNeeds *m_needs;
};

} // namespace text_message_widget_impl
