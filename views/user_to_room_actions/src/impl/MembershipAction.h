#pragma once

#include "InteractiveAction.h"

class QString;

namespace user_to_room_actions_impl {

// An action on one user's membership of one group chat, which asks before it sends.
class MembershipAction : public InteractiveAction
{
    Q_OBJECT

public:
    MembershipAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent);

    qint64 userId() const { return m_userId; }
    qint64 roomId() const { return m_roomId; }

protected:
    // The names as the boxes show them: the stored user (empty when unknown) and the room.
    QString userName() const;
    QString roomName() const;

private:
    qint64 m_userId;
    qint64 m_roomId;
};

} // namespace user_to_room_actions_impl
