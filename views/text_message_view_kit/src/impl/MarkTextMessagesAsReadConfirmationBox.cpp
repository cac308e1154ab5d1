/*
 * Asks for confirmation and then hands the affected rooms to the progress dialog. popup() creates
 * the box, whose title and body are composed before the base class is constructed. Only the
 * confirmed signal leads to onConfirmed(), which works out the set of rooms; closing the box in
 * another way starts nothing here.
 */
#include "impl/MarkTextMessagesAsReadConfirmationBox.h"

#include "MarkTextMessagesAsReadProgressDialog.h"
#include "Model.h"
#include "UnreadTextMessagesSummary.h"
#include "ViewContext.h"
#include "entity_watchers/RoomsDisplayNamesWatcher.h"
#include "impl/Msg.h"
#include "internationalization/TrCommon.h"

#include <QLabel>

namespace text_message_view_kit_impl {

void MarkTextMessagesAsReadConfirmationBox::popup(qint64 roomId, ViewContext *viewContext)
{
    auto *box = new MarkTextMessagesAsReadConfirmationBox(roomId, viewContext, viewContext->parentForPopupBox());
    // Qualified because the static popup() of this class hides the inherited one.
    box->PopupBox::popup();
}

MarkTextMessagesAsReadConfirmationBox::MarkTextMessagesAsReadConfirmationBox(qint64 roomId, ViewContext *viewContext,
                                                                             QWidget *parent)
    : MConfirmationBox(makeTitleText(), makeBodyText(roomId, viewContext), parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    // The body carries <b> and <br> tags and escaped characters, which plain text would show
    // literally.
    body()->textLabel()->setTextFormat(Qt::RichText);
    setDestructive(true);
    setCenterAligned(true);
    connect(this, &MConfirmationBox::confirmed, this, &MarkTextMessagesAsReadConfirmationBox::onConfirmed);
}

QString MarkTextMessagesAsReadConfirmationBox::makeTitleText()
{
    return Msg::mark_as_read();
}

QString MarkTextMessagesAsReadConfirmationBox::makeBodyText(qint64 roomId, ViewContext *viewContext)
{
    QString sentence;
    if (roomId == -1) {
        sentence = Msg::all_rooms_marked_as_read().toHtmlEscaped();
    } else {
        Model *model = viewContext->model();
        const QString roomName =
            RoomsDisplayNamesWatcher::instance(model->engine())->roomDisplayName(roomId, model->myUserId());
        // The sentence is escaped before the name goes in, so the bold tags survive. A room called
        // "A<B" is inserted as "A&lt;B" and reads as typed.
        sentence = Msg::room_marked_as_read().toHtmlEscaped().arg(QStringLiteral("<b>") + roomName.toHtmlEscaped()
                                                                   + QStringLiteral("</b>"));
    }
    return sentence + QStringLiteral("<br><br>") + TrCommon::areYouSure().toHtmlEscaped();
}

void MarkTextMessagesAsReadConfirmationBox::onConfirmed()
{
    QList<long long> roomIds;
    // The rooms are read at confirmation, so one that got its first unread message while the box
    // was open is included.
    if (m_roomId == -1)
        roomIds = m_viewContext->model()->unreadTextMessagesSummary().unreadTextMessageIdsByRoomIdMap().keys();
    else
        roomIds.append(m_roomId);
    MarkTextMessagesAsReadProgressDialog::popup(FlatSet<long long>(roomIds), m_viewContext);
}

} // namespace text_message_view_kit_impl
