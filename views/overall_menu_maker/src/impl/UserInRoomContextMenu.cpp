/*
 * Builds the context menu for a user as a member of a particular room. The constructor checks room
 * and user before it sets a title and adds entries. determineActions() makes its own checks,
 * because UserInRoomMenuPane also calls it directly without constructing this menu. The entries
 * depend on the kind of room and on whether the user is the one logged in.
 */
#include "impl/UserInRoomContextMenu.h"

#include "Engine.h"
#include "EngineError.h"
#include "EntityAccents.h"
#include "MenuActionSets.h"
#include "Model.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"

namespace overall_menu_maker_impl {

UserInRoomContextMenu *UserInRoomContextMenu::popup(qint64 userId, qint64 roomId, ViewContext *viewContext)
{
    auto *menu = new UserInRoomContextMenu(userId, roomId, viewContext, viewContext->parentForPopupBox());
    menu->PopupBox::popup();
    return menu;
}

UserInRoomContextMenu::UserInRoomContextMenu(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : MMenu(parent)
{
    Engine *engine = viewContext->model()->engine();
    // Either failed lookup leaves the menu empty, and the room is checked first, so an unknown
    // room is the one logged when both are unknown.
    if (engine->roomEngine()->findRoomByRoomId(roomId).isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userId);
        return;
    }
    addTitle(user.displayNameWithUserName() + QStringLiteral(" #") + QString::number(userId));
    addActions(determineActions(userId, roomId, viewContext, this), Qt::Vertical);
    EntityAccents::instance(viewContext)->registerEntityAccenter(EntityType::User, userId, this);
}

QList<QAction *> UserInRoomContextMenu::determineActions(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                         QObject *parent)
{
    Engine *engine = viewContext->model()->engine();
    // Knowing both user and room is not enough: without a membership the list is empty. This
    // lookup comes first, so its message is the one logged even if the user or the room is missing
    // too.
    if (engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, roomId).isNull()) {
        qCritical().noquote() << EngineError::msgUserToRoomRelationNotFound(userId, roomId);
        return {};
    }
    if (engine->userEngine()->findUserByUserId(userId).isNull()) {
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userId);
        return {};
    }
    const Room room = engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return {};
    }
    const bool isPublic = room.roomType() == RoomType::Public;
    const bool isMine = userId == viewContext->model()->myUserId();
    QList<QAction *> actions{
        MenuActionSets::openUserProfileAction(userId, viewContext),
        MenuActionSets::copyUserLinkAction(userId, viewContext),
        MenuActionSets::createUserAccountSettingsContextMenuAction(userId, viewContext, parent),
    };
    // The two conditions are independent and add to the three common entries. Another user in a
    // public room gets 3 + 5 + 2 = 10 entries and in a private room 3 + 2 = 5; the own user gets 8
    // and 3.
    if (isPublic) {
        actions << MenuActionSets::createEnablePublicRoomModeratorAction(userId, roomId, viewContext, parent)
                << MenuActionSets::createDisablePublicRoomModeratorAction(userId, roomId, viewContext, parent)
                << MenuActionSets::createRemoveUserFromPublicRoomAction(userId, roomId, viewContext, parent)
                << MenuActionSets::createShowPermissionsForIndividualInSpecificPublicRoom(userId, roomId, viewContext,
                                                                                         parent)
                << MenuActionSets::createGoToPrivateChatAction(userId, viewContext, parent);
    }
    // Nudging and calling need somebody else at the other end, so the own user is left out.
    if (!isMine) {
        actions << MenuActionSets::createSendNudgeAction(userId, roomId, viewContext, parent)
                << MenuActionSets::createCallAction(userId, roomId, viewContext, parent);
    }
    return actions;
}

} // namespace overall_menu_maker_impl
