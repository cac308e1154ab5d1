/*
 * Sets up the generic IntercomAction for listening by handing it a constant table of text, icon,
 * permission watcher and state accessors.
 */
#include "impl/ListenInRoomAction.h"

#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "permission_watchers/PermissionStateWatchers.h"

namespace intercom_view_kit_impl {

namespace {

// The empty last field names no application permission target, where the video stream switch names
// the camera.
const IntercomSwitch ListenSwitch{&Msg::listen, &Glyphs::speakerFilled, &createWatcher<IntercomListenPermissionWatcher>,
                                  &MasterIntercomState::isListenEnabled, &MasterIntercomState::setListenEnabled,
                                  std::nullopt};

} // namespace

ListenInRoomAction::ListenInRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : IntercomAction(roomId, viewContext, parent)
{
    setUp(ListenSwitch);
}

} // namespace intercom_view_kit_impl
