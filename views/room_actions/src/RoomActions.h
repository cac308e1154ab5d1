#pragma once

#include <QObject>

class QAction;
class ViewContext;

// The actions on one room as a whole, kept once per room and profile for the room's
// context menu: each accessor returns the same action (owned by the set) for as long as
// the set lives, which is until the room is deleted.
class RoomActions : public QObject
{
    Q_OBJECT

public:
    explicit RoomActions(QObject *parent);

    // The set of the room in the profile: a direct child of the view context, made on
    // first use.
    static RoomActions *instance(qint64 roomId, ViewContext *viewContext);
    // The profile's one "Create Group Chat" action.
    static QAction *createPublicRoomAction(ViewContext *viewContext);

    virtual QAction *sendFilesIntoRoomAction() const = 0;
    virtual QAction *showUnreadRoomTextMessagesAction() const = 0;
    virtual QAction *renamePublicRoomAction() const = 0;
    virtual QAction *deleteRoomAction() const = 0;
    virtual QAction *clearChatHistoryAction() const = 0;
    virtual QAction *clonePublicRoomAction() const = 0;
    virtual QAction *copyRoomLinkAction() const = 0;
    virtual QAction *editRoomPictureAction() const = 0;
};
