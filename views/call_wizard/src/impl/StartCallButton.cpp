/*
 * Derives the icon, the tooltip and the stored flag from one argument, so a click handler can ask
 * the button itself which kind of call it starts.
 */
#include "impl/StartCallButton.h"

#include "IntercomButtonStyle.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"

namespace call_wizard_impl {

StartCallButton::StartCallButton(bool withVideo, QWidget *parent)
    : MButton(withVideo ? Glyphs::videoCameraFilled() : Glyphs::phoneOffHookFilled(), parent)
    , m_withVideo(withVideo)
{
    setStyle(IntercomButtonStyle::greenLarge());
    setToolTip(withVideo ? Msg::start_video_call() : Msg::start_voice_call());
}

} // namespace call_wizard_impl
