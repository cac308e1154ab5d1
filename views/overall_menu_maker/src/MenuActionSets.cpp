#include "MenuActionSets.h"

#include "Engine.h"
#include "Model.h"
#include "ModelEvents.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "internationalization/Tr.h"
#include "permission_watchers/UserPermissionWatchers.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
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
    Model *model = viewContext->model();
    auto *watcher = new AdminActionPermissionWatcher(model->myUserId(), model->engine(), action);
    auto refresh = [action, watcher] { action->setVisible(watcher->permission().isGranted()); };
    QObject::connect(watcher, &PermissionWatcher::changed, action, refresh);
    QObject::connect(model, &Model::modelEvent, watcher, [model, watcher](const ModelEvent &event) {
        if (event.type() == ModelEventType::MyUserIdChanged)
            watcher->setRequesterUserId(model->myUserId());
    });
    refresh();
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

UserToRoomRelation myRelation(qint64 roomId, ViewContext *viewContext)
{
    Model *model = viewContext->model();
    return model->engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(model->myUserId(),
                                                                                               roomId);
}

bool isPublicRoom(qint64 roomId, ViewContext *viewContext)
{
    return viewContext->model()->engine()->roomEngine()->findRoomByRoomId(roomId).roomType() == RoomType::Public;
}

} // namespace

QAction *MenuActionSets::createPrivateChatAction(ViewContext *viewContext)
{
    return shared("createPrivateChatAction", QString(), text("Create Private Chat"), viewContext);
}

QAction *MenuActionSets::createPublicRoomAction(ViewContext *viewContext)
{
    return shared("createPublicRoomAction", QString(), text("Create Group Chat"), viewContext);
}

QAction *MenuActionSets::createGoToPrivateChatAction(qint64 userId, ViewContext *viewContext, QObject *parent)
{
    return make("createGoToPrivateChatAction", text("Start new private chat"), viewContext, parent, Gate::NotMyUser,
                userId);
}

QAction *MenuActionSets::sendFilesIntoRoomAction(qint64 roomId, ViewContext *viewContext)
{
    return shared("sendFilesIntoRoomAction", QString::number(roomId), text("Send Files"), viewContext);
}

QAction *MenuActionSets::renamePublicRoomAction(qint64 roomId, ViewContext *viewContext)
{
    return shared("renamePublicRoomAction", QString::number(roomId), text("Rename Room"), viewContext);
}

QAction *MenuActionSets::deleteRoomAction(qint64 roomId, ViewContext *viewContext)
{
    return shared("deleteRoomAction", QString::number(roomId), text("Delete this Room"), viewContext);
}

QAction *MenuActionSets::clearChatHistoryAction(qint64 roomId, ViewContext *viewContext)
{
    return shared("clearChatHistoryAction", QString::number(roomId), text("Clear Chat History"), viewContext);
}

QAction *MenuActionSets::clonePublicRoomAction(qint64 roomId, ViewContext *viewContext)
{
    return shared("clonePublicRoomAction", QString::number(roomId), text("Clone Room"), viewContext);
}

QAction *MenuActionSets::copyRoomLinkAction(qint64 roomId, ViewContext *viewContext)
{
    SharedActions *holder = sharedActions(viewContext);
    const QString key = QStringLiteral("copyRoomLinkAction:") + QString::number(roomId);
    if (QAction *found = holder->actions.value(key))
        return found;
    QAction *action = shared("copyRoomLinkAction", QString::number(roomId), text("Copy Room Link"), viewContext);
    QObject::connect(action, &QAction::triggered, action, [roomId] {
        QGuiApplication::clipboard()->setText(QStringLiteral("ombrix:///room/%1").arg(roomId));
    });
    return action;
}

QAction *MenuActionSets::editRoomPictureAction(qint64 roomId, ViewContext *viewContext)
{
    return shared("editRoomPictureAction", QString::number(roomId), text("Edit Room Picture"), viewContext);
}

QAction *MenuActionSets::createShowRoomOptionsDialogAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    QAction *action = make("showRoomOptionsDialogAction", text("Chat Room Options"), viewContext, parent);
    action->setVisible(myRelation(roomId, viewContext).properties().isModerator());
    return action;
}

QAction *MenuActionSets::createToggleRoomPinnedAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    const bool pinned = myRelation(roomId, viewContext).properties().isPinned();
    return make("toggleRoomPinnedAction", text(pinned ? "Unpin Room" : "Pin Room"), viewContext, parent);
}

QAction *MenuActionSets::createToggleRoomArchivedAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    const bool archived = myRelation(roomId, viewContext).properties().isArchived();
    return make("toggleRoomArchivedAction", text(archived ? "Unarchive Room" : "Archive Room"), viewContext, parent);
}

QAction *MenuActionSets::createToggleRoomNotificationsAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    const bool muted = myRelation(roomId, viewContext).properties().isNotificationsMuted();
    return make("toggleRoomNotificationsAction", text(muted ? "Unmute Notifications" : "Mute Notifications"),
                viewContext, parent);
}

QAction *MenuActionSets::createAddRemovePublicRoomUsersAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    QAction *action = make("addRemovePublicRoomUsersAction", text("Add / Remove Users"), viewContext, parent);
    action->setVisible(isPublicRoom(roomId, viewContext) && myRelation(roomId, viewContext).properties().isModerator());
    return action;
}

QAction *MenuActionSets::createEnablePublicRoomModeratorAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                               QObject *parent)
{
    QAction *action = make("enablePublicRoomModeratorAction", text("Make Room Moderator"), viewContext, parent);
    const UserToRoomRelation relation =
        viewContext->model()->engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId,
                                                                                                           roomId);
    action->setVisible(!relation.isNull() && !relation.properties().isModerator());
    return action;
}

QAction *MenuActionSets::createDisablePublicRoomModeratorAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                                QObject *parent)
{
    QAction *action = make("disablePublicRoomModeratorAction", text("Revoke Room Moderator"), viewContext, parent);
    const UserToRoomRelation relation =
        viewContext->model()->engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId,
                                                                                                           roomId);
    action->setVisible(!relation.isNull() && relation.properties().isModerator());
    return action;
}

QAction *MenuActionSets::createRemoveUserFromPublicRoomAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                              QObject *parent)
{
    Q_UNUSED(roomId);
    const bool isMine = userId == viewContext->model()->myUserId();
    return make("removeUserFromPublicRoomAction",
                text(isMine ? "Leave this Chat Room" : "Remove User from Chat Room"), viewContext, parent);
}

QAction *MenuActionSets::createCallAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    Q_UNUSED(roomId);
    return make("callAction", text("Call"), viewContext, parent, userId == -1 ? Gate::Always : Gate::NotMyUser, userId);
}

QAction *MenuActionSets::createSendNudgeAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent)
{
    Q_UNUSED(roomId);
    return make("sendNudgeAction", text("Send Nudge"), viewContext, parent, Gate::NotMyUser, userId);
}

QAction *MenuActionSets::openUserProfileAction(qint64 userId, ViewContext *viewContext)
{
    const bool isMine = userId == viewContext->model()->myUserId();
    return shared("openUserProfileAction", QString::number(userId), text(isMine ? "My User Profile" : "User Profile"),
                  viewContext);
}

QAction *MenuActionSets::copyUserLinkAction(qint64 userId, ViewContext *viewContext)
{
    return shared("copyUserLinkAction", QString::number(userId), text("Copy link to user"), viewContext);
}

QList<QAction *> MenuActionSets::userAccountSettingsActions(qint64 userId, ViewContext *viewContext)
{
    static const std::pair<const char *, const char *> entries[] = {
        {"editUserPictureAction", "Edit User Picture"},
        {"renameUserAction", "Change User Name"},
        {"setUserPasswordAction", "Change Password"},
        {"grantAdminRoleAction", "Grant Administrator Role"},
        {"revokeAdminRoleAction", "Revoke Administrator Role"},
        {"forcePasswordChangeAction", "Force Password Change"},
        {"suspendUserAction", "Suspend User"},
        {"resumeUserAction", "Resume User"},
        {"createWebApiAccessTokenAction", "Web API Access Token"},
        {"revokeWebApiAccessTokenAction", "Revoke Web API Access Token"},
        {"deleteUserAction", "Delete User"},
        {"cancelUserDeletionAction", "Cancel User Deletion"},
    };
    QList<QAction *> actions;
    for (const auto &[name, label] : entries)
        actions.append(shared(name, QString::number(userId), text(label), viewContext, Gate::ActiveAdmin));
    return actions;
}

QAction *MenuActionSets::createUserAccountSettingsContextMenuAction(qint64 userId, ViewContext *viewContext,
                                                                    QObject *parent)
{
    QAction *action = make("userAccountSettingsContextMenuAction", text("User Account Settings"), viewContext, parent);
    if (userId != viewContext->model()->myUserId())
        gateToActiveAdmin(action, viewContext);
    return action;
}

QAction *MenuActionSets::manageUsersAction(ViewContext *viewContext)
{
    return shared("manageUsersAction", QString(), text("Manage Users"), viewContext, Gate::ActiveAdmin);
}

QAction *MenuActionSets::createUserAction(ViewContext *viewContext)
{
    return shared("createUserAction", QString(), text("Create New User"), viewContext, Gate::ActiveAdmin);
}

QAction *MenuActionSets::createShowPermissionsForCommonToAllInGlobalScope(ViewContext *viewContext, QObject *parent)
{
    return make("showPermissionsCommonToAllInGlobalScope", text("Permissions"), viewContext, parent, Gate::ActiveAdmin);
}

QAction *MenuActionSets::createShowPermissionsForIndividualInGlobalScope(qint64 userId, ViewContext *viewContext,
                                                                         QObject *parent)
{
    Q_UNUSED(userId);
    return make("showPermissionsIndividualInGlobalScope", text("Permissions"), viewContext, parent, Gate::ActiveAdmin);
}

QAction *MenuActionSets::createShowPermissionsForCommonToAllInSpecificPublicRoom(qint64 roomId,
                                                                                ViewContext *viewContext,
                                                                                QObject *parent)
{
    QAction *action = make("showPermissionsCommonToAllInSpecificPublicRoom", text("Room Permissions"), viewContext, parent);
    action->setVisible(myRelation(roomId, viewContext).properties().isModerator());
    return action;
}

QAction *MenuActionSets::createShowPermissionsForIndividualInSpecificPublicRoom(qint64 userId, qint64 roomId,
                                                                               ViewContext *viewContext,
                                                                               QObject *parent)
{
    Q_UNUSED(userId);
    QAction *action = make("showPermissionsIndividualInSpecificPublicRoom", text("Room Permissions"), viewContext, parent);
    action->setVisible(myRelation(roomId, viewContext).properties().isModerator());
    return action;
}

#define OMBRIX_ADMIN_STAND_IN(function, label)                                                       \
    QAction *MenuActionSets::function(ViewContext *viewContext)                                      \
    {                                                                                                \
        return shared(#function, QString(), text(label), viewContext, Gate::ActiveAdmin);            \
    }

OMBRIX_ADMIN_STAND_IN(showServerHealthAction, "Server Health")
OMBRIX_ADMIN_STAND_IN(showServerCrashReportsAction, "Server Crash Reports")
OMBRIX_ADMIN_STAND_IN(clearCacheInRamOnServerAction, "Clear Cache in RAM on Server")
OMBRIX_ADMIN_STAND_IN(simulateServerCrashAction, "Simulate Server Crash")
OMBRIX_ADMIN_STAND_IN(resetServerIdAction, "Reset Server Id")
OMBRIX_ADMIN_STAND_IN(directoryServerOptionsAction, "Directory Server")
OMBRIX_ADMIN_STAND_IN(pushNotificationOptionsAction, "Push Notifications")
OMBRIX_ADMIN_STAND_IN(smtpServerOptionsAction, "SMTP server options")
OMBRIX_ADMIN_STAND_IN(userSelfRegistrationOptionsAction, "Self-Registration")
OMBRIX_ADMIN_STAND_IN(webClientOptionsAction, "Web Client")

#undef OMBRIX_ADMIN_STAND_IN
