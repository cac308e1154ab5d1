#pragma once

#include "widgets/mmenu/MConfirmationBox.h"

class ViewContext;

namespace text_message_view_kit_impl {

// Asks before marking all unread messages of a room (or of all rooms, room id -1) as
// read; a confirmation starts the progress window with the rooms to mark.
class MarkTextMessagesAsReadConfirmationBox : public MConfirmationBox
{
    Q_OBJECT

public:
    static void popup(qint64 roomId, ViewContext *viewContext);

    MarkTextMessagesAsReadConfirmationBox(qint64 roomId, ViewContext *viewContext, QWidget *parent);

    static QString makeTitleText();
    // Rich text; the room's name is escaped.
    static QString makeBodyText(qint64 roomId, ViewContext *viewContext);

public slots:
    void onConfirmed();

private:
    qint64 m_roomId;
    ViewContext *m_viewContext;
};

} // namespace text_message_view_kit_impl
