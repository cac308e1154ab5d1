/*
 * Drives the pin, archive and mute toggles from one table, so the three differ only in the row
 * they use. The flag indexes the table, and the row tells how to read the state, build the request
 * and label the action. A relation watcher calls refresh() on each update, which prepares the
 * opposite of the stored state. The label therefore changes when the stored relation does, not on
 * the click.
 */
#include "impl/RoomRelationToggleAction.h"

#include "impl/Msg.h"
#include "impl/Resources.h"

#include "Engine.h"
#include "Model.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "entity_watchers/EntityWatchers.h"
#include "permission_watchers/RoomPermissionWatchers.h"
#include "user_to_room_relation/SetRoomArchivedRequest.h"
#include "user_to_room_relation/SetRoomNotificationsMutedRequest.h"
#include "user_to_room_relation/SetRoomPinnedRequest.h"

#include <memory>

namespace user_to_room_actions_impl {

namespace csp = client_server_protocol;

namespace {

// One row per flag: where it is read, the request that sets it, and the text and icon of
// the action while the flag is set and while it is clear.
struct FlagRow
{
    // Pointers to members let a row name a getter or an icon without an object; the relation and
    // the global resources are supplied on use.
    bool (UserToRoomRelationProperties::*flag)() const;
    std::unique_ptr<csp::Request> (*request)(qint64 roomId, bool value);
    QString (*setText)();
    SvgIcon Resources::*setIcon;
    QString (*clearText)();
    SvgIcon Resources::*clearIcon;
};

// Gives the request types one common signature so they fit the table; each call takes a new
// request id.
template<typename Request>
std::unique_ptr<csp::Request> requestOf(qint64 roomId, bool value)
{
    return std::make_unique<Request>(csp::Request::nextRequestId(), roomId, value);
}

// Rows stand in the order of the Flag enum, which indexes them unchecked: Archived is 1 and picks
// the second row. A new flag needs its row at the same position.
const FlagRow Rows[] = {
    {&UserToRoomRelationProperties::isPinned, &requestOf<csp::SetRoomPinnedRequest>, &Msg::unpinRoom,
     &Resources::unpinRoom, &Msg::pinRoom, &Resources::pinRoom},
    {&UserToRoomRelationProperties::isArchived, &requestOf<csp::SetRoomArchivedRequest>, &Msg::unarchiveRoom,
     &Resources::unarchiveRoom, &Msg::archiveRoom, &Resources::archiveRoom},
    {&UserToRoomRelationProperties::isNotificationsMuted, &requestOf<csp::SetRoomNotificationsMutedRequest>,
     &Msg::unmuteNotifications, &Resources::unmuteNotifications, &Msg::muteNotifications,
     &Resources::muteNotifications},
};

} // namespace

RoomRelationToggleAction::RoomRelationToggleAction(Flag flag, qint64 roomId, ViewContext *viewContext,
                                                   QObject *parent)
    : InteractiveAction(viewContext, parent)
    , m_flag(flag)
    , m_roomId(roomId)
{
    Model *model = viewContext->model();
    setPermissionWatcher(
        new SetRoomPinnedOrArchivedOrMutedPermissionWatcher(roomId, model->myUserId(), model->engine(), this));
    auto *watcher = new UserToRoomRelationWatcher(model->myUserId(), roomId, model->engine(), this);
    // Having this action as context ends the connection when the action is destroyed, so the
    // lambda cannot run on a dead object.
    connect(watcher, &UserToRoomRelationWatcher::userToRoomRelationUpdated, this, [this] { refresh(); });
    // Sets the first text, icon and request without waiting for an update. In a constructor the
    // call reaches this class's refresh(), not an override in a subclass.
    refresh();
}

bool RoomRelationToggleAction::isFlagSet() const
{
    const Model *model = viewContext()->model();
    // Fetched from the engine each time, so no copy of the state has to be kept in step.
    const UserToRoomRelation relation =
        model->engine()->userToRoomRelationEngine()->findUserToRoomRelationByUserIdAndRoomId(model->myUserId(), m_roomId);
    return (relation.properties().*Rows[m_flag].flag)();
}

void RoomRelationToggleAction::refresh()
{
    InteractiveAction::refresh();
    const FlagRow &row = Rows[m_flag];
    const bool isSet = isFlagSet();
    // For a pinned room isSet is true, so the request carries false and the text offers unpinning.
    // The object made by the row lives only until this statement ends.
    setRequest(*row.request(m_roomId, !isSet));
    setText(isSet ? row.setText() : row.clearText());
    setSvgIcon(Resources::global()->*(isSet ? row.setIcon : row.clearIcon));
}

} // namespace user_to_room_actions_impl
