/*
 * Gives or takes the moderator role, with one flag choosing text, icon, permission check, wording
 * and request. The constructor fixes the flag; a trigger builds the matching confirmation box,
 * attaches the request and shows it.
 */
#include "impl/PublicRoomModeratorAction.h"

#include "impl/MembershipConfirmationBox.h"
#include "impl/Msg.h"
#include "impl/Resources.h"

#include "Model.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "internationalization/TrCommon.h"
#include "permission_watchers/RoomPermissionWatchers.h"
#include "user_to_room_relation/SetPublicRoomModeratorRequest.h"

namespace user_to_room_actions_impl {

// Room comes before user here, but the base class takes the user first. Both are qint64, so a swap
// would compile without a warning.
PublicRoomModeratorAction::PublicRoomModeratorAction(bool enable, qint64 roomId, qint64 userId,
                                                     ViewContext *viewContext, QObject *parent)
    : MembershipAction(userId, roomId, viewContext, parent)
    , m_enable(enable)
{
    setText(enable ? Msg::makeRoomModerator() : Msg::disableModeratorRole());
    setSvgIcon(enable ? Resources::global()->enablePublicRoomModeratorRole
                      : Resources::global()->disablePublicRoomModeratorRole);
    setPermissionWatcher(new SetPublicRoomModeratorPermissionWatcher(
        roomId, userId, enable, viewContext->model()->myUserId(), viewContext->model()->engine(), this));
    // Runs last, once text, icon and watcher are in place.
    refresh();
}

QString PublicRoomModeratorAction::confirmationTitle() const
{
    // Giving the role reuses the action's current text as the title; taking it away has a title of
    // its own.
    return m_enable ? text() : Msg::disableModeratorConfirmation();
}

QString PublicRoomModeratorAction::confirmationText() const
{
    const QString user = MembershipConfirmationBox::escaped(userName());
    const QString room = MembershipConfirmationBox::escaped(roomName());
    // Only the text for giving the role gets the closing question appended; the other is used as
    // it stands.
    if (!m_enable)
        return Msg::disableModeratorText().arg(user, room);
    return Msg::makeModeratorText().arg(user, room) + QStringLiteral("<br/><br/>") + TrCommon::areYouSure();
}

void PublicRoomModeratorAction::onTriggered()
{
    auto *box = new MembershipConfirmationBox(roomId(), confirmationTitle(), confirmationText(), permissionWatcher(),
                                              viewContext());
    // The same request type serves both directions: m_enable true gives the role, false takes it
    // away.
    box->setRequest(client_server_protocol::SetPublicRoomModeratorRequest(
        client_server_protocol::Request::nextRequestId(), roomId(), userId(), m_enable));
    viewContext()->popup(box);
}

} // namespace user_to_room_actions_impl
