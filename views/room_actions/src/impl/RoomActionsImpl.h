/*
 * Holds the actions of one room and hands out the same pointers on each call, while a watcher on
 * the room decides when the whole set ends.
 */
#pragma once

#include "RoomActions.h"

class RoomWatcher;

namespace room_actions_impl {

class RoomActionsImpl : public RoomActions
{
    Q_OBJECT

public:
    // A child of the view context; deletes itself once the room is deleted.
    RoomActionsImpl(qint64 roomId, ViewContext *viewContext);

    static RoomActions *instance(qint64 roomId, ViewContext *viewContext);
    // Not tied to a room, so it takes no room id and uses none of the members below.
    static QAction *createPublicRoomAction(ViewContext *viewContext);

    QAction *sendFilesIntoRoomAction() const override { return m_sendFilesIntoRoomAction; }
    QAction *showUnreadRoomTextMessagesAction() const override { return m_showUnreadRoomTextMessagesAction; }
    QAction *renamePublicRoomAction() const override { return m_renamePublicRoomAction; }
    QAction *deleteRoomAction() const override { return m_deleteRoomAction; }
    QAction *clearChatHistoryAction() const override { return m_clearChatHistoryAction; }
    QAction *clonePublicRoomAction() const override { return m_clonePublicRoomAction; }
    QAction *copyRoomLinkAction() const override { return m_copyRoomLinkAction; }
    QAction *editRoomPictureAction() const override { return m_editRoomPictureAction; }

private:
    // The constructor creates all of these with the set as parent. They are deleted with the set,
    // so a caller must neither delete them nor keep a plain pointer beyond the room's deletion.
    QAction *m_sendFilesIntoRoomAction;
    QAction *m_showUnreadRoomTextMessagesAction;
    QAction *m_renamePublicRoomAction;
    QAction *m_deleteRoomAction;
    QAction *m_clearChatHistoryAction;
    QAction *m_clonePublicRoomAction;
    QAction *m_copyRoomLinkAction;
    QAction *m_editRoomPictureAction;
    // Its roomDeleted signal is connected to the set's deleteLater().
    RoomWatcher *m_roomWatcher;
};

} // namespace room_actions_impl
