/*
 * Keeps one set of actions per room as a named child of the view context. instance() looks the set
 * up by an object name made from the class and the room id and creates it when it is missing; the
 * set schedules its own deletion when its watcher reports the room deleted.
 */
#include "impl/RoomActionsImpl.h"

#include "impl/CopyRoomLinkAction.h"
#include "impl/DeleteRoomAction.h"
#include "impl/EditRoomPictureAction.h"
#include "impl/SendFilesIntoRoomAction.h"
#include "impl/ShowUnreadRoomTextMessagesAction.h"
#include "impl/clear_chat_history/ClearChatHistoryAction.h"
#include "impl/clone_public_room/ClonePublicRoomAction.h"
#include "impl/create_public_room/CreatePublicRoomAction.h"
#include "impl/rename_public_room/RenamePublicRoomAction.h"

#include "Model.h"
#include "ViewContext.h"
#include "entity_watchers/EntityWatchers.h"
#include "prime/StringUtil.h"

namespace room_actions_impl {

// The base class is constructed before the members, so this is already a valid QObject parent for
// the actions and the watcher.
RoomActionsImpl::RoomActionsImpl(qint64 roomId, ViewContext *viewContext)
    : RoomActions(viewContext)
    , m_sendFilesIntoRoomAction(new SendFilesIntoRoomAction(roomId, viewContext, this))
    , m_showUnreadRoomTextMessagesAction(new ShowUnreadRoomTextMessagesAction(roomId, viewContext, this))
    , m_renamePublicRoomAction(new RenamePublicRoomAction(roomId, viewContext, this))
    , m_deleteRoomAction(new DeleteRoomAction(roomId, viewContext, this))
    , m_clearChatHistoryAction(new ClearChatHistoryAction(roomId, viewContext, this))
    , m_clonePublicRoomAction(new ClonePublicRoomAction(roomId, viewContext, this))
    , m_copyRoomLinkAction(new CopyRoomLinkAction(roomId, viewContext, this))
    , m_editRoomPictureAction(new EditRoomPictureAction(roomId, viewContext, this))
    , m_roomWatcher(new RoomWatcher(roomId, viewContext->model()->engine(), this))
{
    connect(m_roomWatcher, &RoomWatcher::roomDeleted, this, &QObject::deleteLater);
}

RoomActions *RoomActionsImpl::instance(qint64 roomId, ViewContext *viewContext)
{
    // For room 42 the name is the class name, taken from this method's signature, followed by 42.
    const QString objectName =
        StringUtil::fullClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)) + QString::number(roomId);
    if (auto *set = viewContext->findChild<RoomActions *>(objectName, Qt::FindDirectChildrenOnly))
        return set;
    auto *set = new RoomActionsImpl(roomId, viewContext);
    // Without this name the next call would not find the set and would make a second one.
    set->setObjectName(objectName);
    return set;
}

QAction *RoomActionsImpl::createPublicRoomAction(ViewContext *viewContext)
{
    return CreatePublicRoomAction::instance(viewContext);
}

} // namespace room_actions_impl
