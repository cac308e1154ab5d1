/*
 * Describes the talk switch as a record of pointers: label, glyph, permission watcher, state
 * getter and setter, and the microphone it needs. The constructor hands this record to the base
 * class, which runs it.
 */
#include "impl/TalkToRoomAction.h"

#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "permission_watchers/PermissionStateWatchers.h"

namespace intercom_view_kit_impl {

namespace {

const IntercomSwitch TalkSwitch{&Msg::talk, &Glyphs::microphoneFilled, &createWatcher<IntercomTalkPermissionWatcher>,
                                &MasterIntercomState::isTalkEnabled, &MasterIntercomState::setTalkEnabled,
                                ApplicationPermissionTarget::Microphone};

} // namespace

TalkToRoomAction::TalkToRoomAction(qint64 roomId, ViewContext *viewContext, QObject *parent)
    : IntercomAction(roomId, viewContext, parent)
{
    setUp(TalkSwitch);
}

} // namespace intercom_view_kit_impl
