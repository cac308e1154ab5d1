/*
 * Declares the concrete factory for room membership actions, holding one view context for all of
 * them. The create methods take the ids the action works on and the object that is to own it.
 */
#pragma once

#include "UserToRoomActions.h"

namespace user_to_room_actions_impl {

class UserToRoomActionsImpl : public UserToRoomActions
{
public:
    explicit UserToRoomActionsImpl(ViewContext *viewContext);

    QAction *createToggleRoomPinnedAction(qint64 roomId, QObject *parent) override;
    QAction *createToggleRoomArchivedAction(qint64 roomId, QObject *parent) override;
    QAction *createToggleRoomNotificationsAction(qint64 roomId, QObject *parent) override;
    QAction *createAddRemovePublicRoomUsersAction(qint64 roomId, QObject *parent) override;
    // Both ids are qint64, so arguments passed in the wrong order still compile.
    QAction *createEnablePublicRoomModeratorAction(qint64 userId, qint64 roomId, QObject *parent) override;
    QAction *createDisablePublicRoomModeratorAction(qint64 userId, qint64 roomId, QObject *parent) override;
    QAction *createRemoveUserFromPublicRoomAction(qint64 userId, qint64 roomId, QObject *parent) override;

private:
    ViewContext *m_viewContext;
};

} // namespace user_to_room_actions_impl
