#pragma once

#include "impl/MembershipAction.h"

class InteractiveConfirmationBox;

namespace user_to_room_actions_impl {

// "Remove User from Chat Room", or "Leave this Chat Room" for my own user; both ask in a
// destructive box that needs its check box ticked.
class RemoveUserFromPublicRoomAction : public MembershipAction
{
public:
    RemoveUserFromPublicRoomAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent);

    bool isForMyUser() const;
    static QString textForMyUser();
    static QString textForOtherUsers();
    QString confirmationTextForMyUser() const;
    QString confirmationTextForOtherUsers() const;

    void onTriggered() override;

private:
    InteractiveConfirmationBox *prepareConfirmationBoxForMyUser();
    InteractiveConfirmationBox *prepareConfirmationBoxForOtherUser();
};

} // namespace user_to_room_actions_impl
