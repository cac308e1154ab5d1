/*
 * Implements the factory by making one action class per method and passing on the view context it
 * keeps. The caller's parent goes to the action, so the factory holds no list of what it made.
 * State and permissions are handled by the actions themselves.
 */
#include "impl/UserToRoomActionsImpl.h"

#include "impl/AddRemovePublicRoomUsersAction.h"
#include "impl/DisablePublicRoomModeratorAction.h"
#include "impl/EnablePublicRoomModeratorAction.h"
#include "impl/RemoveUserFromPublicRoomAction.h"
#include "impl/ToggleRoomArchivedAction.h"
#include "impl/ToggleRoomNotificationsAction.h"
#include "impl/ToggleRoomPinnedAction.h"

#include "ViewContext.h"

namespace user_to_room_actions_impl {

// The context is both parent and stored pointer: being its child, the factory is deleted with it
// at the latest.
UserToRoomActionsImpl::UserToRoomActionsImpl(ViewContext *viewContext)
    : UserToRoomActions(viewContext)
    , m_viewContext(viewContext)
{
}

QAction *UserToRoomActionsImpl::createToggleRoomPinnedAction(qint64 roomId, QObject *parent)
{
    return new ToggleRoomPinnedAction(roomId, m_viewContext, parent);
}

QAction *UserToRoomActionsImpl::createToggleRoomArchivedAction(qint64 roomId, QObject *parent)
{
    return new ToggleRoomArchivedAction(roomId, m_viewContext, parent);
}

QAction *UserToRoomActionsImpl::createToggleRoomNotificationsAction(qint64 roomId, QObject *parent)
{
    return new ToggleRoomNotificationsAction(roomId, m_viewContext, parent);
}

QAction *UserToRoomActionsImpl::createAddRemovePublicRoomUsersAction(qint64 roomId, QObject *parent)
{
    return new AddRemovePublicRoomUsersAction(roomId, m_viewContext, parent);
}

QAction *UserToRoomActionsImpl::createEnablePublicRoomModeratorAction(qint64 userId, qint64 roomId, QObject *parent)
{
    // The ids change places: the factory takes the user first, the moderator actions the room
    // first. The compiler cannot tell them apart.
    return new EnablePublicRoomModeratorAction(roomId, userId, m_viewContext, parent);
}

QAction *UserToRoomActionsImpl::createDisablePublicRoomModeratorAction(qint64 userId, qint64 roomId, QObject *parent)
{
    // Same exchange of ids as for enabling.
    return new DisablePublicRoomModeratorAction(roomId, userId, m_viewContext, parent);
}

QAction *UserToRoomActionsImpl::createRemoveUserFromPublicRoomAction(qint64 userId, qint64 roomId, QObject *parent)
{
    // No exchange here, as this action takes the user first. It decides itself between leaving and
    // removing, by comparing that user with mine.
    return new RemoveUserFromPublicRoomAction(userId, roomId, m_viewContext, parent);
}

} // namespace user_to_room_actions_impl
