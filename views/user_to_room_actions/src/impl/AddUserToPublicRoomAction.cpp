/*
 * Asks for confirmation and then adds one user to a group chat. The constructor sets text and
 * permission watcher; a trigger builds the box, gives it the finished request and shows it, so
 * nothing is sent from here directly.
 */
#include "impl/AddUserToPublicRoomAction.h"

#include "impl/MembershipConfirmationBox.h"
#include "impl/Msg.h"

#include "Model.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "internationalization/TrCommon.h"
#include "permission_watchers/RoomPermissionWatchers.h"
#include "user_to_room_relation/AddUserToPublicRoomRequest.h"

namespace user_to_room_actions_impl {

AddUserToPublicRoomAction::AddUserToPublicRoomAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                     QObject *parent)
    : MembershipAction(userId, roomId, viewContext, parent)
{
    setText(Msg::addUserToGroupChat());
    // Unlike the members dialog's own action, this watcher takes both the user to be added and my
    // user.
    setPermissionWatcher(new AddUserToPublicRoomPermissionWatcher(userId, roomId, viewContext->model()->myUserId(),
                                                                  viewContext->model()->engine(), true, this));
}

void AddUserToPublicRoomAction::onTriggered()
{
    // Both names go into one arg() call, which replaces in a single pass: a user named "%2" stays
    // as typed and does not receive the room name.
    const QString text = Msg::addUserText().arg(MembershipConfirmationBox::bold(userName()),
                                                 MembershipConfirmationBox::bold(roomName()))
        + QStringLiteral(".<br/><br/>") + TrCommon::areYouSure();
    auto *box = new MembershipConfirmationBox(roomId(), Msg::addUserConfirmation(), text, permissionWatcher(),
                                              viewContext());
    box->setRequest(client_server_protocol::AddUserToPublicRoomRequest(client_server_protocol::Request::nextRequestId(),
                                                                       userId(), roomId()));
    viewContext()->popup(box);
}

} // namespace user_to_room_actions_impl
