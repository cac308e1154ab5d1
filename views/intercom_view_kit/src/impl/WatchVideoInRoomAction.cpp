/*
 * Describes the watch switch for the base class as pointers to its label, glyph, permission
 * watcher and state accessors. The last entry is empty because watching needs no device
 * permission, unlike talk with its microphone.
 */
#include "impl/WatchVideoInRoomAction.h"

#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "permission_watchers/PermissionStateWatchers.h"

namespace intercom_view_kit_impl {

namespace {

const IntercomSwitch WatchVideoSwitch{&Msg::watch, &Glyphs::eyeFilled,
                                      &createWatcher<IntercomWatchVideoPermissionWatcher>,
                                      &MasterIntercomState::isWatchVideoEnabled,
                                      &MasterIntercomState::setWatchVideoEnabled, std::nullopt};

} // namespace

WatchVideoInRoomAction::WatchVideoInRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : IntercomAction(roomId, viewContext, parent)
{
    setUp(WatchVideoSwitch);
}

} // namespace intercom_view_kit_impl
