#pragma once

#include "Permission.h"

#include <QObject>

class Engine;
class EngineEvent;
class User;

// Answers one permission question on behalf of a requester and keeps the answer current:
// it recomputes after every engine event and emits changed when the answer differs.
// A rule's constructor ends with one refresh, so a rule is current as soon as it exists.
class PermissionWatcher : public QObject
{
    Q_OBJECT

public:
    PermissionWatcher(qint64 requesterUserId, Engine *engine, QObject *parent);

    virtual PermissionWatcher *clone(QObject *parent) const = 0;
    virtual Permission determinePermission() const;
    virtual void onEngineEvent(const EngineEvent &event);

    Permission permission() const { return m_permission; }
    qint64 requesterUserId() const { return m_requesterUserId; }
    Engine *engine() const { return m_engine; }

    void refresh();
    void setRequesterUserId(qint64 requesterUserId);

    // An admin whose status is Active.
    bool isActiveAdmin() const;
    bool isActiveAdmin(const User &user) const;
    // The requester's moderator flag in the room; false, with a critical log line, when
    // the requester is no member.
    bool isRoomModerator(qint64 roomId) const;

    // The permission of another rule built on the spot for the same requester and engine.
    template <typename Rule, typename... Args>
    Permission ask(Args &&...args) const
    {
        const Rule rule(std::forward<Args>(args)..., m_requesterUserId, m_engine, nullptr);
        return rule.permission();
    }

signals:
    void changed();

private:
    qint64 m_requesterUserId;
    Engine *m_engine;
    Permission m_permission{false, QString()};
};
