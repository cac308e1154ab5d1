/*
 * Lets the user send files to one room. The constructor attaches a permission watcher for that
 * room; a trigger asks for files, starts the send workflow and then shows the room.
 */
#include "impl/SendFilesIntoRoomAction.h"

#include "impl/Msg.h"

#include "Controller.h"
#include "Model.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>

namespace room_actions_impl {

SendFilesIntoRoomAction::SendFilesIntoRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::sendFile(), Msg::sendFiles(), viewContext, parent)
    , m_roomId(roomId)
{
    setPermissionWatcher(new CreateAttachmentWithNewTextMessagePermissionWatcher(
        roomId, false, viewContext->model()->myUserId(), viewContext->model()->engine(), this));
}

void SendFilesIntoRoomAction::onTriggered()
{
    // The modal dialog runs its own event loop; not inside the trigger's.
    QTimer::singleShot(0, this, [this] {
        // The action may be destroyed while the dialog's event loop runs, so no member is touched
        // until this guard has been checked.
        QPointer<SendFilesIntoRoomAction> self(this);
        const QStringList files = QFileDialog::getOpenFileNames(nullptr);
        // A cancelled dialog returns an empty list.
        if (!self || files.isEmpty())
            return;
        viewContext()->controller()->startSendFilesWorkflow(m_roomId, files);
        viewContext()->showRoom(m_roomId);
    });
}

} // namespace room_actions_impl
