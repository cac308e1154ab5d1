/*
 * Runs two pickers one after the other, first for a user and then for a room, and passes the
 * chosen pair on to open a window. The object ends itself: a picker destroyed without a choice
 * takes it along, and a handler that goes on cuts that link first. Both ids are known only after
 * the second choice.
 */
#include "impl/UserInRoomPermissionsSelectorHelper.h"

#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "SelectPublicRoomsMenu.h"
#include "SelectUsersMenu.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "impl/IndividualPermissionsTab.h"

namespace permissions_dialog_impl {

UserInRoomPermissionsSelectorHelper::UserInRoomPermissionsSelectorHelper(ViewContext *viewContext, QObject *parent)
    : QObject(parent), m_viewContext(viewContext)
{
    m_userPicker = SelectUsersMenu::createImpl(viewContext, viewContext->parentForPopupBox());
    connect(m_userPicker, &SelectUsersMenu::selectedUserIdsChanged, this,
            &UserInRoomPermissionsSelectorHelper::onOpenUserPermissionsMenuSelectedUserIdsChanged);
    // Covers a picker that goes away without reporting a choice, which would otherwise leave this
    // object waiting.
    connect(m_userPicker, &QObject::destroyed, this, &QObject::deleteLater);
    m_userPicker->popup();
}

void UserInRoomPermissionsSelectorHelper::onOpenUserPermissionsMenuSelectedUserIdsChanged(const FlatSet<qint64> &userIds)
{
    if (!m_userPicker)
        return;
    // Deletion waits for the event loop, so the picker is still valid for the disconnect below.
    // With an empty choice the link stays, and the picker's end deletes this object.
    m_userPicker->deleteLater();
    if (userIds.isEmpty())
        return;
    // Without this, the first picker's deletion would end the helper while the room picker is
    // open.
    disconnect(m_userPicker, &QObject::destroyed, this, &QObject::deleteLater);
    m_userId = *userIds.begin();

    // Only the group chats of the chosen user may be chosen.
    Engine *engine = m_viewContext->model()->engine();
    const FlatSet<qint64> userRooms = engine->userToRoomRelationEngine()->roomIdsByUserId(m_userId);
    // The picker takes the rooms to leave out, so the membership is turned round: of rooms 1, 2
    // and 3, a user in 2 gives 1 and 3.
    FlatSet<qint64> excluded;
    for (const Room &room : engine->roomEngine()->allRooms()) {
        if (!userRooms.contains(room.roomId()))
            excluded.insert(room.roomId());
    }
    m_roomPicker = SelectPublicRoomsMenu::createImpl(m_viewContext, m_viewContext->parentForPopupBox());
    m_roomPicker->setRoomsExcludedFromSelection(excluded);
    connect(m_roomPicker, &SelectPublicRoomsMenu::selectedRoomIdsChanged, this,
            &UserInRoomPermissionsSelectorHelper::onOpenRoomPermissionsMenuSelectedRoomIdsChanged);
    connect(m_roomPicker, &QObject::destroyed, this, &QObject::deleteLater);
    m_roomPicker->popup();
}

void UserInRoomPermissionsSelectorHelper::onOpenRoomPermissionsMenuSelectedRoomIdsChanged(const FlatSet<qint64> &roomIds)
{
    if (!m_roomPicker)
        return;
    disconnect(m_roomPicker, &QObject::destroyed, this, &QObject::deleteLater);
    m_roomPicker->deleteLater();
    if (!roomIds.isEmpty()) {
        m_roomId = *roomIds.begin();
        IndividualPermissionsTab::replaceWindow(qobject_cast<QWidget *>(parent()), m_userId, m_roomId, m_viewContext);
    }
    deleteLater();
}

} // namespace permissions_dialog_impl
