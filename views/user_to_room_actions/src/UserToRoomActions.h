#pragma once

#include <QObject>

class QAction;
class ViewContext;

// The factory of the actions on one user's relation to one room: my own pin, archive and
// mute toggles, and the membership and moderator actions of a group chat. Every call
// returns a new action owned by the given parent.
class UserToRoomActions : public QObject
{
    Q_OBJECT

public:
    explicit UserToRoomActions(QObject *parent);

    // The profile's factory: a direct child of the view context, made on first use.
    static UserToRoomActions *instance(ViewContext *viewContext);

    virtual QAction *createToggleRoomPinnedAction(qint64 roomId, QObject *parent) = 0;
    virtual QAction *createToggleRoomArchivedAction(qint64 roomId, QObject *parent) = 0;
    virtual QAction *createToggleRoomNotificationsAction(qint64 roomId, QObject *parent) = 0;
    virtual QAction *createAddRemovePublicRoomUsersAction(qint64 roomId, QObject *parent) = 0;
    virtual QAction *createEnablePublicRoomModeratorAction(qint64 userId, qint64 roomId, QObject *parent) = 0;
    virtual QAction *createDisablePublicRoomModeratorAction(qint64 userId, qint64 roomId, QObject *parent) = 0;
    // For my own user the action leaves the room.
    virtual QAction *createRemoveUserFromPublicRoomAction(qint64 userId, qint64 roomId, QObject *parent) = 0;
};
