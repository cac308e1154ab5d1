/*
 * Composes the name under which a viewer sees a room, caches it, and signals when a cached name
 * changes. A name is composed on the first request for a room and viewer pair. After that, engine
 * events drive the recomposition, and only for pairs already in the cache. The hash ties the parts
 * together: lookups fill it, room and user updates refresh it, and the deletion of a room drops
 * its entries.
 */
#include "entity_watchers/RoomsDisplayNamesWatcher.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvents.h"
#include "RoomEngine.h"
#include "UserEngine.h"
#include "UserToRoomRelationEngine.h"
#include "prime/StringUtil.h"

#include <QDebug>

RoomsDisplayNamesWatcher::RoomsDisplayNamesWatcher(Engine *engine)
    : QObject(engine)
    , m_engine(engine)
{
    connect(engine, &Engine::engineEvent, this, &RoomsDisplayNamesWatcher::onEngineEvent);
}

// The watcher is a child of the engine and is found again by its object name, which is the class
// name cut from this method's signature. Repeated calls with one engine therefore give the same
// object.
RoomsDisplayNamesWatcher *RoomsDisplayNamesWatcher::instance(Engine *engine)
{
    const QString name = StringUtil::fullClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO));
    auto *watcher = engine->findChild<RoomsDisplayNamesWatcher *>(name, Qt::FindDirectChildrenOnly);
    if (!watcher) {
        watcher = new RoomsDisplayNamesWatcher(engine);
        watcher->setObjectName(name);
    }
    return watcher;
}

// In a private room of users A and B, viewer A gets "B"; a public room with a blank name lists
// both, "A, B". If the joined text is empty, the room id stands in. The result is never null,
// which matters because a null string in the cache means "not cached".
QString RoomsDisplayNamesWatcher::composeRoomDisplayName(const Room &room, qint64 myUserId) const
{
    if (room.roomType() == RoomType::Public && !room.roomName().trimmed().isEmpty())
        return room.roomName();
    QStringList names;
    for (const User &user : m_engine->userEngine()->usersByRoomId(room.roomId())) {
        if (room.roomType() == RoomType::Private && user.userId() == myUserId)
            continue;
        names.append(user.displayName());
    }
    const QString joined = names.join(QStringLiteral(", "));
    return joined.isEmpty() ? QString::number(room.roomId()) : joined;
}

QString RoomsDisplayNamesWatcher::roomDisplayName(qint64 roomId, qint64 myUserId)
{
    const QString cached = m_roomDisplayNameHash.value(roomId, myUserId);
    if (!cached.isNull())
        return cached;
    const Room room = m_engine->roomEngine()->findRoomByRoomId(roomId);
    // The id returned for an unknown room is not cached, so a later call looks the room up again.
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return QString::number(roomId);
    }
    const QString name = composeRoomDisplayName(room, myUserId);
    m_roomDisplayNameHash.insert(roomId, myUserId, name);
    return name;
}

void RoomsDisplayNamesWatcher::onEngineEvent(const EngineEvent &event)
{
    switch (event.type()) {
    case EngineEventType::RoomUpdated:
        checkRoomDisplayNameChanged(static_cast<const RoomUpdatedEngineEvent &>(event).roomId());
        break;
    case EngineEventType::RoomDeleted:
        m_roomDisplayNameHash.removeByRoomId(static_cast<const RoomDeletedEngineEvent &>(event).roomId());
        break;
    case EngineEventType::UserUpdated: {
        const qint64 userId = static_cast<const UserUpdatedEngineEvent &>(event).user().userId();
        // A user's display name can be part of the name of any room they belong to.
        for (const qint64 roomId : m_engine->userToRoomRelationEngine()->roomIdsByUserId(userId))
            checkRoomDisplayNameChanged(roomId);
        break;
    }
    default:
        break;
    }
}

void RoomsDisplayNamesWatcher::checkRoomDisplayNameChanged(qint64 roomId)
{
    const Room room = m_engine->roomEngine()->findRoomByRoomId(roomId);
    if (room.isNull()) {
        qCritical().noquote() << EngineError::msgRoomNotFoundByRoomId(roomId);
        return;
    }
    QList<qint64> changedFor;
    for (const qint64 memberId : m_engine->userToRoomRelationEngine()->userIdsByRoomId(roomId)) {
        const QString cached = m_roomDisplayNameHash.value(roomId, memberId);
        // No name was handed out for this viewer, so there is no change to report.
        if (cached.isNull())
            continue;
        const QString composed = composeRoomDisplayName(room, memberId);
        if (composed != cached) {
            m_roomDisplayNameHash.insert(roomId, memberId, composed);
            changedFor.append(memberId);
        }
    }
    // Signals wait until the loop is done, so a slot that calls roomDisplayName finds the new
    // names of all members in the cache.
    for (const qint64 memberId : changedFor)
        emit roomDisplayNameChanged(roomId, memberId);
}
