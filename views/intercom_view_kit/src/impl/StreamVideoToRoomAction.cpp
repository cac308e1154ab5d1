/*
 * Sets up the generic IntercomAction for streaming video to a room, with a constant table that
 * supplies the text, icon, permission watcher and state accessors.
 */
#include "impl/StreamVideoToRoomAction.h"

#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "permission_watchers/PermissionStateWatchers.h"

namespace intercom_view_kit_impl {

namespace {

// The last field names the camera as the application permission target, which the listen switch
// leaves empty.
const IntercomSwitch StreamVideoSwitch{&Msg::stream, &Glyphs::videoCameraFilled,
                                       &createWatcher<IntercomStreamVideoPermissionWatcher>,
                                       &MasterIntercomState::isVideoStreamEnabled,
                                       &MasterIntercomState::setVideoStreamEnabled, ApplicationPermissionTarget::Camera};

} // namespace

StreamVideoToRoomAction::StreamVideoToRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : IntercomAction(roomId, viewContext, parent)
{
    setUp(StreamVideoSwitch);
}

} // namespace intercom_view_kit_impl
