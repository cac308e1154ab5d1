/*
 * Removes a user from a group chat, or lets my own user leave it. Comparing the action's user with
 * my user picks text, icon and confirmation box. Both ways then meet in onTriggered(), which
 * applies the same settings and the same request to whichever box was made.
 */
#include "impl/RemoveUserFromPublicRoomAction.h"

#include "impl/MembershipConfirmationBox.h"
#include "impl/Msg.h"

#include "Model.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "permission_watchers/RoomPermissionWatchers.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"

namespace user_to_room_actions_impl {

RemoveUserFromPublicRoomAction::RemoveUserFromPublicRoomAction(qint64 userId, qint64 roomId, ViewContext *viewContext,
                                                               QObject *parent)
    : MembershipAction(userId, roomId, viewContext, parent)
{
    // Safe to ask here because the base constructor has already stored the user id and view
    // context that isForMyUser() reads.
    setText(isForMyUser() ? textForMyUser() : textForOtherUsers());
    setSvgIcon(isForMyUser() ? Glyphs::exit() : Glyphs::removeUser());
    setPermissionWatcher(new RemoveUserFromPublicRoomPermissionWatcher(
        userId, roomId, viewContext->model()->myUserId(), viewContext->model()->engine(), this));
}

bool RemoveUserFromPublicRoomAction::isForMyUser() const
{
    // Compared anew on each call; the text and icon, however, are chosen once in the constructor.
    return userId() == viewContext()->model()->myUserId();
}

QString RemoveUserFromPublicRoomAction::textForMyUser()
{
    return Msg::leaveThisChatRoom();
}

QString RemoveUserFromPublicRoomAction::textForOtherUsers()
{
    return Msg::removeUserFromChatRoom();
}

QString RemoveUserFromPublicRoomAction::confirmationTextForMyUser() const
{
    // The room name is escaped before it enters the rich text, so a "<" in it shows as a character
    // and does not start a tag.
    return Msg::leaveText().arg(MembershipConfirmationBox::escaped(roomName())) + QStringLiteral("<br/><br/>")
        + TrCommon::areYouSure();
}

QString RemoveUserFromPublicRoomAction::confirmationTextForOtherUsers() const
{
    // User first, then room, filled in one pass, so a placeholder inside a name is left alone.
    return Msg::removeUserText().arg(MembershipConfirmationBox::escaped(userName()),
                                     MembershipConfirmationBox::escaped(roomName()))
        + QStringLiteral("<br/><br/>") + TrCommon::areYouSure();
}

InteractiveConfirmationBox *RemoveUserFromPublicRoomAction::prepareConfirmationBoxForMyUser()
{
    // The title is fixed and does not depend on text(), so relabelling the action leaves it
    // unchanged.
    return new MembershipConfirmationBox(roomId(), Msg::leaveConfirmation(), confirmationTextForMyUser(),
                                         permissionWatcher(), viewContext());
}

InteractiveConfirmationBox *RemoveUserFromPublicRoomAction::prepareConfirmationBoxForOtherUser()
{
    // The title follows the action's current text: the members dialog relabels its action, and
    // that label then heads this box.
    return new MembershipConfirmationBox(roomId(), text(), confirmationTextForOtherUsers(), permissionWatcher(),
                                         viewContext());
}

void RemoveUserFromPublicRoomAction::onTriggered()
{
    // The caller gets a box without a request; everything common to both cases is set below,
    // before it is shown.
    InteractiveConfirmationBox *box = isForMyUser() ? prepareConfirmationBoxForMyUser() : prepareConfirmationBoxForOtherUser();
    box->setDestructive(true);
    box->setPreConfirmationEnabled(true);
    // Leaving has no request of its own: it is a removal with my own user id. The user comes
    // before the room here, unlike in the moderator request.
    box->setRequest(client_server_protocol::RemoveUserFromPublicRoomRequest(
        client_server_protocol::Request::nextRequestId(), userId(), roomId()));
    viewContext()->popup(box);
}

} // namespace user_to_room_actions_impl
