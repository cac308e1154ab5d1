#pragma once

#include <QList>

class QAction;
class QObject;
class ViewContext;

// The entries that the menus take from the room, membership, private-chat, call, user
// administration and server administration action sets, reached through one door. The
// room, membership, private-chat, per-user and server administration entries come from
// their sets; the call and the remaining user administration entries are plain actions
// with their texts and their visibility until their sets exist. Shared ones live as long as the view context, made ones are children
// of the given parent. Each action's object name is the name of the entry it stands for.
class MenuActionSets
{
public:
    // Private chats and rooms.
    static QAction *createPrivateChatAction(ViewContext *viewContext);
    static QAction *createPublicRoomAction(ViewContext *viewContext);
    static QAction *createGoToPrivateChatAction(qint64 userId, ViewContext *viewContext, QObject *parent);

    // The room's own set.
    static QAction *sendFilesIntoRoomAction(qint64 roomId, ViewContext *viewContext);
    static QAction *renamePublicRoomAction(qint64 roomId, ViewContext *viewContext);
    static QAction *deleteRoomAction(qint64 roomId, ViewContext *viewContext);
    static QAction *clearChatHistoryAction(qint64 roomId, ViewContext *viewContext);
    static QAction *clonePublicRoomAction(qint64 roomId, ViewContext *viewContext);
    static QAction *copyRoomLinkAction(qint64 roomId, ViewContext *viewContext);
    static QAction *editRoomPictureAction(qint64 roomId, ViewContext *viewContext);
    static QAction *createShowRoomOptionsDialogAction(qint64 roomId, ViewContext *viewContext, QObject *parent);

    // My membership and other members.
    static QAction *createToggleRoomPinnedAction(qint64 roomId, ViewContext *viewContext, QObject *parent);
    static QAction *createToggleRoomArchivedAction(qint64 roomId, ViewContext *viewContext, QObject *parent);
    static QAction *createToggleRoomNotificationsAction(qint64 roomId, ViewContext *viewContext, QObject *parent);
    static QAction *createAddRemovePublicRoomUsersAction(qint64 roomId, ViewContext *viewContext, QObject *parent);
    static QAction *createEnablePublicRoomModeratorAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                          QObject *parent);
    static QAction *createDisablePublicRoomModeratorAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                           QObject *parent);
    static QAction *createRemoveUserFromPublicRoomAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                         QObject *parent);

    // Calls.
    static QAction *createCallAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent);
    static QAction *createSendNudgeAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent);

    // Users.
    static QAction *openUserProfileAction(qint64 userId, ViewContext *viewContext);
    static QAction *copyUserLinkAction(qint64 userId, ViewContext *viewContext);
    static QList<QAction *> userAccountSettingsActions(qint64 userId, ViewContext *viewContext);
    static QAction *createUserAccountSettingsContextMenuAction(qint64 userId, ViewContext *viewContext,
                                                               QObject *parent);
    static QAction *manageUsersAction(ViewContext *viewContext);
    static QAction *createUserAction(ViewContext *viewContext);

    // Permissions.
    static QAction *createShowPermissionsForCommonToAllInGlobalScope(ViewContext *viewContext, QObject *parent);
    static QAction *createShowPermissionsForIndividualInGlobalScope(qint64 userId, ViewContext *viewContext,
                                                                    QObject *parent);
    static QAction *createShowPermissionsForCommonToAllInSpecificPublicRoom(qint64 roomId, ViewContext *viewContext,
                                                                           QObject *parent);
    static QAction *createShowPermissionsForIndividualInSpecificPublicRoom(qint64 userId, qint64 roomId,
                                                                          ViewContext *viewContext, QObject *parent);

    // Server administration, granted to active administrators.
    static QAction *showServerHealthAction(ViewContext *viewContext);
    static QAction *showServerCrashReportsAction(ViewContext *viewContext);
    static QAction *clearCacheInRamOnServerAction(ViewContext *viewContext);
    static QAction *simulateServerCrashAction(ViewContext *viewContext);
    static QAction *resetServerIdAction(ViewContext *viewContext);
    static QAction *directoryServerOptionsAction(ViewContext *viewContext);
    static QAction *pushNotificationOptionsAction(ViewContext *viewContext);
    static QAction *smtpServerOptionsAction(ViewContext *viewContext);
    static QAction *userSelfRegistrationOptionsAction(ViewContext *viewContext);
    static QAction *webClientOptionsAction(ViewContext *viewContext);
};
