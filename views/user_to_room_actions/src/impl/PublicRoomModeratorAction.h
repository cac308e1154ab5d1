#pragma once

#include "impl/MembershipAction.h"

namespace user_to_room_actions_impl {

// Makes a member a moderator of a group chat (enable) or takes the role away, after a
// confirmation; offered only where the change is possible.
class PublicRoomModeratorAction : public MembershipAction
{
    Q_OBJECT

public:
    PublicRoomModeratorAction(bool enable, qint64 roomId, qint64 userId, ViewContext *viewContext, QObject *parent);

    bool isEnable() const { return m_enable; }
    QString confirmationTitle() const;
    QString confirmationText() const;

    void onTriggered() override;

private:
    bool m_enable;
};

} // namespace user_to_room_actions_impl
