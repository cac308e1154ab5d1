/*
 * Caches one permission answer and replaces it when a new computation differs. Engine events and a
 * change of requester both lead to refresh(), which calls the subclass's determinePermission().
 */
#include "PermissionWatcher.h"

#include "Engine.h"
#include "EngineError.h"
#include "EngineEvent.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"

#include <QDebug>

PermissionWatcher::PermissionWatcher(qint64 requesterUserId, Engine *engine, QObject *parent)
    : QObject(parent)
    , m_requesterUserId(requesterUserId)
    , m_engine(engine)
{
    // No refresh happens here: a virtual call from this constructor would reach the base
    // determinePermission(), which only logs and denies.
    connect(m_engine, &Engine::engineEvent, this, &PermissionWatcher::onEngineEvent);
}

Permission PermissionWatcher::determinePermission() const
{
    qCritical().noquote() << "Implement me in subclass";
    return Permission::denied();
}

void PermissionWatcher::onEngineEvent(const EngineEvent &)
{
    refresh();
}

void PermissionWatcher::refresh()
{
    const Permission permission = determinePermission();
    // The comparison includes the denial reason, so a denial whose reason changes is also
    // announced.
    if (permission == m_permission)
        return;
    // Stored before the signal, so a slot that reads permission() gets the new answer.
    m_permission = permission;
    emit changed();
}

void PermissionWatcher::setRequesterUserId(qint64 requesterUserId)
{
    m_requesterUserId = requesterUserId;
    refresh();
}

bool PermissionWatcher::isActiveAdmin() const
{
    const User user = m_engine->userEngine()->findUserByUserId(m_requesterUserId);
    return !user.isNull() && isActiveAdmin(user);
}

bool PermissionWatcher::isActiveAdmin(const User &user) const
{
    return !user.isNull() && user.isAdmin() && user.status() == UserStatus::Active;
}

bool PermissionWatcher::isRoomModerator(qint64 roomId) const
{
    const UserToRoomRelation relation =
        m_engine->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(m_requesterUserId, roomId);
    // Membership is expected here, so a rule should establish it before asking.
    if (relation.isNull()) {
        qCritical().noquote() << EngineError::msgUserToRoomRelationNotFound(m_requesterUserId, roomId);
        return false;
    }
    return relation.properties().isModerator();
}
