/*
 * Turns wide streams of events into signals about a single room. instance() hands out one watcher
 * per room, kept as a named child of the model, so many views share the same object. The online
 * watcher caches a set of user ids, recomputes it when a member's presence or the room's
 * membership changes, and signals only real differences. The display name watcher caches nothing
 * and just filters the signal of a watcher obtained for the engine.
 */
#include "RoomWatchers.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "ModelEvents.h"
#include "UserPool.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "entity_watchers/RoomsDisplayNamesWatcher.h"
#include "prime/StringUtil.h"

namespace {

// The object name, made from the signature and the room id, is the key of the lookup. This works
// only if create() makes the watcher a direct child of the model; otherwise each call would build
// a new one. The caller passes a lambda because the watchers' constructors are private and this
// template has no access to them.
template <typename Watcher, typename Create>
Watcher *perRoomInstance(const QString &signature, qint64 roomId, Model *model, Create create)
{
    const QString name = StringUtil::fullClassNameFromFullMethodName(signature) + QString::number(roomId);
    if (auto *watcher = model->findChild<Watcher *>(name, Qt::FindDirectChildrenOnly))
        return watcher;
    Watcher *watcher = create();
    watcher->setObjectName(name);
    return watcher;
}

} // namespace

InRoomOnlineUsersWatcher *InRoomOnlineUsersWatcher::instance(qint64 roomId, Model *model)
{
    return perRoomInstance<InRoomOnlineUsersWatcher>(
        QStringLiteral("static InRoomOnlineUsersWatcher* InRoomOnlineUsersWatcher::instance(qint64, Model*)"), roomId,
        model, [&] { return new InRoomOnlineUsersWatcher(roomId, model); });
}

InRoomOnlineUsersWatcher::InRoomOnlineUsersWatcher(qint64 roomId, Model *model)
    : QObject(model)
    , m_roomId(roomId)
    , m_model(model)
{
    connect(m_model, &Model::modelEvent, this, &InRoomOnlineUsersWatcher::onModelEvent);
    connect(m_model->engine(), &Engine::engineEvent, this, &InRoomOnlineUsersWatcher::onEngineEvent);
    // The first set is stored without a signal; callers read it through onlineUserIds().
    m_onlineUserIds = getOnlineUserIds();
}

FlatSet<qint64> InRoomOnlineUsersWatcher::getOnlineUserIds() const
{
    QList<qint64> online;
    for (const qint64 userId : m_model->engine()->userToRoomRelationEngine()->userIdsByRoomId(m_roomId)) {
        if (m_model->userPool()->getOrCreateCUser(userId)->presenceStatus().isLoggedIn())
            online.append(userId);
    }
    return FlatSet<qint64>(online);
}

void InRoomOnlineUsersWatcher::refreshOnlineUsers()
{
    const FlatSet<qint64> old = m_onlineUserIds;
    // The field is updated before the signal, so receivers that call onlineUserIds() get the new
    // set.
    m_onlineUserIds = getOnlineUserIds();
    if (m_onlineUserIds != old)
        emit changed(m_onlineUserIds, old);
}

void InRoomOnlineUsersWatcher::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::PresenceStatusChanged)
        return;
    const qint64 userId = static_cast<const PresenceStatusChangedModelEvent &>(event).userId();
    // Users outside the room are ignored, as their presence cannot change the set.
    if (!m_model->engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(userId, m_roomId).isNull())
        refreshOnlineUsers();
}

void InRoomOnlineUsersWatcher::onEngineEvent(const EngineEvent &event)
{
    // The type is tested before each cast, since the event may be read only as the class of its
    // type.
    if ((event.type() == EngineEventType::UserToRoomRelationCreated
         && static_cast<const UserToRoomRelationCreatedEngineEvent &>(event).roomId() == m_roomId)
        || (event.type() == EngineEventType::UserToRoomRelationDeleted
            && static_cast<const UserToRoomRelationDeletedEngineEvent &>(event).roomId() == m_roomId))
        refreshOnlineUsers();
}

RoomDisplayNameWatcher *RoomDisplayNameWatcher::instance(qint64 roomId, Model *model)
{
    return perRoomInstance<RoomDisplayNameWatcher>(
        QStringLiteral("static RoomDisplayNameWatcher* RoomDisplayNameWatcher::instance(qint64, Model*)"), roomId,
        model, [&] { return new RoomDisplayNameWatcher(roomId, model); });
}

RoomDisplayNameWatcher::RoomDisplayNameWatcher(qint64 roomId, Model *model)
    : QObject(model)
    , m_roomId(roomId)
    , m_model(model)
{
    connect(RoomsDisplayNamesWatcher::instance(m_model->engine()), &RoomsDisplayNamesWatcher::roomDisplayNameChanged,
            this, &RoomDisplayNameWatcher::onRoomDisplayNameChanged);
}

void RoomDisplayNameWatcher::onRoomDisplayNameChanged(qint64 roomId, qint64 myUserId)
{
    // The signal also carries a user id, and one that is not about my user is dropped. My id is
    // asked for each time because it can change at login.
    if (roomId == m_roomId && myUserId == m_model->myUserId())
        emit changed();
}
