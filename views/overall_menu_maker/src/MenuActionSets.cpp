/*
 * Hands out the menu actions for chats, rooms, users, permissions and server administration from
 * one set of functions, while the classes that the calls are forwarded to supply the actions
 * themselves. A request goes to the action set for the given view context, room or user, or builds
 * a new action directly. Many results then pass through a helper that fills in a missing object
 * name, so that an entry can be told apart by name whichever class supplied it. One permissions
 * entry is also tied to the administrator status of the current user and follows it as it changes.
 */
#include "MenuActionSets.h"

#include "AdminActions.h"
#include "CallAction.h"
#include "SendNudgeAction.h"
#include "ShowPermissionsAction.h"

#include "Engine.h"
#include "Model.h"
#include "PrivateChatActions.h"
#include "RoomActions.h"
#include "ShowRoomOptionsDialogAction.h"
#include "UserAccountSettingsContextMenuAction.h"
#include "UserActions.h"
#include "UserToRoomActions.h"
#include "ModelEvents.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "internationalization/Tr.h"
#include "permission_watchers/UserPermissionWatchers.h"

#include <QAction>
#include <QHash>

namespace {

// Who sees an entry.
enum class Gate {
    Always,
    ActiveAdmin,
    NotMyUser,
};

// The per-context holder of the shared entries.
class SharedActions : public QObject
{
public:
    explicit SharedActions(QObject *parent) : QObject(parent) { setObjectName(QStringLiteral("MenuActionSets")); }
    QHash<QString, QAction *> actions;
};

SharedActions *sharedActions(ViewContext *viewContext)
{
    if (auto *found = viewContext->findChild<SharedActions *>(QStringLiteral("MenuActionSets"), Qt::FindDirectChildrenOnly))
        return found;
    return new SharedActions(viewContext);
}

QString text(const char *english)
{
    return Tr({{Tr::English, english}}).text();
}

// Visible while my user is an active administrator, following my user id.
void gateToActiveAdmin(QAction *action, ViewContext *viewContext)
{
    // The action must not be null, since its visibility is set before this function returns. Call
    // this once per action: each call creates another watcher with its own connections, and all of
    // them would then set the same visibility.
    Model *model = viewContext->model();
    // The watcher starts with the user id the model holds at this moment. It does not look the id
    // up again by itself, which is why the model's events are followed below.
    auto *watcher = new AdminActionPermissionWatcher(model->myUserId(), model->engine(), action);
    // One lambda serves both the first evaluation and later changes, so the two cannot drift
    // apart. It overwrites the visibility outright, so a value set elsewhere on the same action
    // lasts only until the next run.
    auto refresh = [action, watcher] { action->setVisible(watcher->permission().isGranted()); };
    // The action is the context object, so Qt drops this connection when the action is destroyed
    // and the captured pointer is not used after that.
    QObject::connect(watcher, &PermissionWatcher::changed, action, refresh);
    // The watcher is the context object here because the lambda writes to it: once the watcher is
    // gone, Qt disconnects the lambda, even though the model may live on and keep sending events.
    QObject::connect(model, &Model::modelEvent, watcher, [model, watcher](const ModelEvent &event) {
        // Other model events are ignored. On a change of id, say from 5 to 9, the watcher is given
        // 9 as its requester; the action itself is not touched here, but is updated when the
        // watcher emits its changed signal.
        if (event.type() == ModelEventType::MyUserIdChanged)
            watcher->setRequesterUserId(model->myUserId());
    });
    // The connections react only to later signals, so without this call the action would keep its
    // default visibility until the first change.
    refresh();
}

// An action of a landed set, named after the entry it stands for.
QAction *named(QAction *action, const char *name)
{
    // Null is passed through, so callers can wrap a lookup without checking it first. A name that
    // is already set wins, which also makes repeated calls harmless: if the same action is fetched
    // twice, the first call names it and the second finds the name and leaves it alone.
    if (action && action->objectName().isEmpty())
        action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction *make(const char *name, const QString &label, ViewContext *viewContext, QObject *parent,
              Gate gate = Gate::Always, qint64 userId = -1)
{
    auto *action = new QAction(label, parent);
    action->setObjectName(QString::fromLatin1(name));
    if (gate == Gate::ActiveAdmin)
        gateToActiveAdmin(action, viewContext);
    else if (gate == Gate::NotMyUser)
        action->setVisible(userId != viewContext->model()->myUserId());
    return action;
}

QAction *shared(const char *name, const QString &key, const QString &label, ViewContext *viewContext,
                Gate gate = Gate::Always)
{
    SharedActions *holder = sharedActions(viewContext);
    const QString fullKey = QString::fromLatin1(name) + QLatin1Char(':') + key;
    if (QAction *found = holder->actions.value(fullKey))
        return found;
    QAction *action = make(name, label, viewContext, holder, gate);
    holder->actions.insert(fullKey, action);
    return action;
}

} // namespace

QAction *MenuActionSets::createPrivateChatAction(ViewContext *viewContext)
{
    // The instance is looked up from the view context on each call; no pointer to it is kept here.
    return named(PrivateChatActions::instance(viewContext)->createPrivateChatAction(), "createPrivateChatAction");
}

QAction *MenuActionSets::createPublicRoomAction(ViewContext *viewContext)
{
    // Needs only the view context, as there is no room id to choose an instance by, unlike the
    // room actions further down.
    return named(RoomActions::createPublicRoomAction(viewContext), "createPublicRoomAction");
}

QAction *MenuActionSets::createGoToPrivateChatAction(qint64 userId, ViewContext *viewContext, QObject *parent)
{
    // The parent is passed on, so the caller chooses it, whereas the functions without a parent
    // parameter leave that to the set that supplies the action.
    return named(PrivateChatActions::instance(viewContext)->createGoToPrivateChatAction(userId, parent),
                 "createGoToPrivateChatAction");
}

QAction *MenuActionSets::sendFilesIntoRoomAction(qint64 roomId, ViewContext *viewContext)
{
    // The instance is chosen by room id and view context together, so the same room in another
    // context is a separate request.
    return named(RoomActions::instance(roomId, viewContext)->sendFilesIntoRoomAction(), "sendFilesIntoRoomAction");
}

QAction *MenuActionSets::renamePublicRoomAction(qint64 roomId, ViewContext *viewContext)
{
    return named(RoomActions::instance(roomId, viewContext)->renamePublicRoomAction(), "renamePublicRoomAction");
}

QAction *MenuActionSets::deleteRoomAction(qint64 roomId, ViewContext *viewContext)
{
    return named(RoomActions::instance(roomId, viewContext)->deleteRoomAction(), "deleteRoomAction");
}

QAction *MenuActionSets::clearChatHistoryAction(qint64 roomId, ViewContext *viewContext)
{
    return named(RoomActions::instance(roomId, viewContext)->clearChatHistoryAction(), "clearChatHistoryAction");
}

QAction *MenuActionSets::clonePublicRoomAction(qint64 roomId, ViewContext *viewContext)
{
    return named(RoomActions::instance(roomId, viewContext)->clonePublicRoomAction(), "clonePublicRoomAction");
}

QAction *MenuActionSets::copyRoomLinkAction(qint64 roomId, ViewContext *viewContext)
{
    return named(RoomActions::instance(roomId, viewContext)->copyRoomLinkAction(), "copyRoomLinkAction");
}

QAction *MenuActionSets::editRoomPictureAction(qint64 roomId, ViewContext *viewContext)
{
    return named(RoomActions::instance(roomId, viewContext)->editRoomPictureAction(), "editRoomPictureAction");
}

QAction *MenuActionSets::createShowRoomOptionsDialogAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    // The object name leaves out the "create" of the function name. The names are separate
    // literals, so renaming a function does not change them, and code that finds an entry by name
    // depends on the literal.
    return named(ShowRoomOptionsDialogAction::create(roomId, viewContext, parent), "showRoomOptionsDialogAction");
}

QAction *MenuActionSets::createToggleRoomPinnedAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    // This set is looked up by view context alone, and the room id goes with the single request
    // instead.
    return named(UserToRoomActions::instance(viewContext)->createToggleRoomPinnedAction(roomId, parent), "toggleRoomPinnedAction");
}

QAction *MenuActionSets::createToggleRoomArchivedAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    return named(UserToRoomActions::instance(viewContext)->createToggleRoomArchivedAction(roomId, parent), "toggleRoomArchivedAction");
}

QAction *MenuActionSets::createToggleRoomNotificationsAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    return named(UserToRoomActions::instance(viewContext)->createToggleRoomNotificationsAction(roomId, parent), "toggleRoomNotificationsAction");
}

QAction *MenuActionSets::createAddRemovePublicRoomUsersAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    return named(UserToRoomActions::instance(viewContext)->createAddRemovePublicRoomUsersAction(roomId, parent), "addRemovePublicRoomUsersAction");
}

QAction *MenuActionSets::createEnablePublicRoomModeratorAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                            QObject *parent)
{
    // User id comes first, then room id. Both are qint64, so swapped arguments still compile: 7,
    // 42 means user 7 in room 42.
    return named(UserToRoomActions::instance(viewContext)->createEnablePublicRoomModeratorAction(userId, roomId, parent), "enablePublicRoomModeratorAction");
}

QAction *MenuActionSets::createDisablePublicRoomModeratorAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                            QObject *parent)
{
    return named(UserToRoomActions::instance(viewContext)->createDisablePublicRoomModeratorAction(userId, roomId, parent), "disablePublicRoomModeratorAction");
}

QAction *MenuActionSets::createRemoveUserFromPublicRoomAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                            QObject *parent)
{
    return named(UserToRoomActions::instance(viewContext)->createRemoveUserFromPublicRoomAction(userId, roomId, parent), "removeUserFromPublicRoomAction");
}

QAction *MenuActionSets::createCallAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    // Each call builds a new action, so asking twice with the same ids gives two separate objects
    // with the same name.
    return named(new CallAction(userId, roomId, viewContext, parent), "callAction");
}

QAction *MenuActionSets::createSendNudgeAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    return named(new SendNudgeAction(userId, roomId, viewContext, parent), "sendNudgeAction");
}

QAction *MenuActionSets::openUserProfileAction(qint64 userId, ViewContext *viewContext)
{
    // Returned as the set supplies it, without a fallback name, so its object name is whatever the
    // set gave it.
    return UserActions::instance(userId, viewContext)->openUserProfileAction();
}

QAction *MenuActionSets::copyUserLinkAction(qint64 userId, ViewContext *viewContext)
{
    return UserActions::instance(userId, viewContext)->copyUserLinkAction();
}

QList<QAction *> MenuActionSets::userAccountSettingsActions(qint64 userId, ViewContext *viewContext)
{
    return UserActions::instance(userId, viewContext)->userAccountSettingsActions();
}

QAction *MenuActionSets::createUserAccountSettingsContextMenuAction(qint64 userId, ViewContext *viewContext,
                                                                    QObject *parent)
{
    // A new object on each call, and no name is added here.
    return new UserAccountSettingsContextMenuAction(userId, viewContext, parent);
}

QAction *MenuActionSets::manageUsersAction(ViewContext *viewContext)
{
    // Concerns no particular user, so it is asked of the class directly rather than of an instance
    // for a user id.
    return named(UserActions::manageUsersAction(viewContext), "manageUsersAction");
}

QAction *MenuActionSets::createUserAction(ViewContext *viewContext)
{
    return named(UserActions::createUserAction(viewContext), "createUserAction");
}

QAction *MenuActionSets::createShowPermissionsForCommonToAllInGlobalScope(ViewContext *viewContext, QObject *parent)
{
    // Offered in the administration menu, which is for active administrators.
    QAction *action = named(ShowPermissionsAction::createForCommonToAllInGlobalScope(viewContext, parent),
                            "showPermissionsCommonToAllInGlobalScope");
    // Naming returns the same pointer it was given, so the gate acts on the very action that is
    // returned. The other three permission entries below get no such gate here.
    gateToActiveAdmin(action, viewContext);
    return action;
}

QAction *MenuActionSets::createShowPermissionsForIndividualInGlobalScope(qint64 userId, ViewContext *viewContext,
                                                                         QObject *parent)
{
    return named(ShowPermissionsAction::createForIndividualInGlobalScope(userId, viewContext, parent),
                 "showPermissionsIndividualInGlobalScope");
}

QAction *MenuActionSets::createShowPermissionsForCommonToAllInSpecificPublicRoom(qint64 roomId,
                                                                                ViewContext *viewContext,
                                                                                QObject *parent)
{
    return named(ShowPermissionsAction::createForCommonToAllInSpecificPublicRoom(roomId, viewContext, parent),
                 "showPermissionsCommonToAllInSpecificPublicRoom");
}

QAction *MenuActionSets::createShowPermissionsForIndividualInSpecificPublicRoom(qint64 userId, qint64 roomId,
                                                                               ViewContext *viewContext,
                                                                               QObject *parent)
{
    return named(ShowPermissionsAction::createForIndividualInSpecificPublicRoom(userId, roomId, viewContext, parent),
                 "showPermissionsIndividualInSpecificPublicRoom");
}

QAction *MenuActionSets::showServerHealthAction(ViewContext *viewContext)
{
    // The administration entries from here on are passed through unchanged: this function adds
    // neither a name nor a visibility rule, so both are as the admin set leaves them.
    return AdminActions::instance(viewContext)->showServerHealthAction();
}

QAction *MenuActionSets::showServerCrashReportsAction(ViewContext *viewContext)
{
    return AdminActions::instance(viewContext)->showServerCrashReportsAction();
}

QAction *MenuActionSets::clearCacheInRamOnServerAction(ViewContext *viewContext)
{
    return AdminActions::instance(viewContext)->clearCacheInRamOnServerAction();
}

QAction *MenuActionSets::simulateServerCrashAction(ViewContext *viewContext)
{
    return AdminActions::instance(viewContext)->simulateServerCrashAction();
}

QAction *MenuActionSets::resetServerIdAction(ViewContext *viewContext)
{
    return AdminActions::instance(viewContext)->resetServerIdAction();
}

QAction *MenuActionSets::directoryServerOptionsAction(ViewContext *viewContext)
{
    return AdminActions::instance(viewContext)->directoryServerOptionsAction();
}

QAction *MenuActionSets::pushNotificationOptionsAction(ViewContext *viewContext)
{
    return AdminActions::instance(viewContext)->pushNotificationOptionsAction();
}

QAction *MenuActionSets::smtpServerOptionsAction(ViewContext *viewContext)
{
    return AdminActions::instance(viewContext)->smtpServerOptionsAction();
}

QAction *MenuActionSets::userSelfRegistrationOptionsAction(ViewContext *viewContext)
{
    return AdminActions::instance(viewContext)->userSelfRegistrationOptionsAction();
}

QAction *MenuActionSets::webClientOptionsAction(ViewContext *viewContext)
{
    return AdminActions::instance(viewContext)->webClientOptionsAction();
}
