/*
 * Builds the context menu of one room from the room's type and my membership in it. The
 * constructor sets the title, gets the actions from determineActions as groups and puts a section
 * break between them. Entries for a private room's other member come from
 * determinePrivateRoomActions and are merged into the first group. The order of the lists is the
 * order in the menu.
 */
#include "impl/RoomContextMenu.h"

#include "Engine.h"
#include "EngineError.h"
#include "EntityAccents.h"
#include "MenuActionSets.h"
#include "Model.h"
#include "ModelUtil.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"

namespace overall_menu_maker_impl {

RoomContextMenu *RoomContextMenu::popup(qint64 roomId, ViewContext *viewContext)
{
    auto *menu = new RoomContextMenu(roomId, viewContext, viewContext->parentForPopupBox());
    // Qualified because the popup defined here hides the inherited one.
    menu->PopupBox::popup();
    return menu;
}

RoomContextMenu::RoomContextMenu(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : MMenu(parent)
{
    // A room named Team with id 12 is titled "Team #12".
    addTitle(viewContext->model()->roomDisplayName(roomId) + QStringLiteral(" #") + QString::number(roomId));
    // The menu is passed as parent so that actions made for it are destroyed with it.
    const QList<QList<QAction *>> groups = determineActions(roomId, viewContext, this);
    for (int i = 0; i < groups.size(); ++i) {
        // Breaks go between groups only. If no groups come back, the menu shows its title alone.
        if (i > 0)
            beginSection();
        addActions(groups.at(i), Qt::Vertical);
    }
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::Room, roomId, this);
}

QList<QList<QAction *>> RoomContextMenu::determineActions(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    Model *model = viewContext->model();
    const qint64 myUserId = model->myUserId();
    // Both lookups come before any action is made, so an early return leaves nothing behind. A
    // missing relation or room is logged and gives an empty list.
    if (model->engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(myUserId, roomId).isNull()) {
        qCritical().noquote() << EngineError::msgUserToRoomRelationNotFound(myUserId, roomId);
        return {};
    }
    const Room room = model->engine()->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return {};
    }
    const bool isPublic = room.roomType() == RoomType::Public;
    QList<QAction *> first{
        MenuActionSets::createToggleRoomPinnedAction(roomId, viewContext, parent),
        MenuActionSets::createToggleRoomArchivedAction(roomId, viewContext, parent),
        MenuActionSets::createToggleRoomNotificationsAction(roomId, viewContext, parent),
        MenuActionSets::sendFilesIntoRoomAction(roomId, viewContext),
    };
    if (isPublic) {
        // The removal entry gets my own user id, so it stands for leaving the room.
        first << MenuActionSets::editRoomPictureAction(roomId, viewContext)
              << MenuActionSets::copyRoomLinkAction(roomId, viewContext)
              << MenuActionSets::renamePublicRoomAction(roomId, viewContext)
              << MenuActionSets::createRemoveUserFromPublicRoomAction(myUserId, roomId, viewContext, parent);
    }
    // Offered for both room types, which is why the public entries are split into two blocks
    // around it.
    first << MenuActionSets::createAddRemovePublicRoomUsersAction(roomId, viewContext, parent);
    if (isPublic) {
        first << MenuActionSets::createShowPermissionsForCommonToAllInSpecificPublicRoom(roomId, viewContext, parent)
              << MenuActionSets::createShowRoomOptionsDialogAction(roomId, viewContext, parent);
    }
    // Empty for a public room, so the append then adds nothing.
    first << determinePrivateRoomActions(roomId, viewContext, parent);
    first << MenuActionSets::clonePublicRoomAction(roomId, viewContext);
    // Clearing the history and deleting the room form their own group, set apart at the end.
    const QList<QAction *> second{MenuActionSets::clearChatHistoryAction(roomId, viewContext),
                                  MenuActionSets::deleteRoomAction(roomId, viewContext)};
    return {first, second};
}

// Looks the room up by itself and so does not depend on the checks of its caller. A missing room
// is logged, while a room that is not private or has no known peer quietly yields no entries.
QList<QAction *> RoomContextMenu::determinePrivateRoomActions(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    Model *model = viewContext->model();
    const Room room = model->engine()->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return {};
    }
    if (room.roomType() != RoomType::Private)
        return {};
    const User peer = ModelUtil::privateRoomPeer(roomId, model);
    if (peer.isNull())
        return {};
    // The call gets -1 in place of a user id and is identified by the room; the nudge gets both
    // the peer and the room.
    return {MenuActionSets::openUserProfileAction(peer.userId(), viewContext),
            MenuActionSets::createUserAccountSettingsContextMenuAction(peer.userId(), viewContext, parent),
            MenuActionSets::createCallAction(-1, roomId, viewContext, parent),
            MenuActionSets::createSendNudgeAction(peer.userId(), roomId, viewContext, parent)};
}

} // namespace overall_menu_maker_impl
