/*
 * Shares one read-only set of icons; the private constructor leaves loading them to global().
 */
#pragma once

#include "svg_icon/SvgIcon.h"

namespace meeting_recorder_impl {

// The module's artwork under ":/meeting_recorder_impl/".
class Resources
{
public:
    static const Resources &global();

    SvgIcon m_startIcon;
    SvgIcon m_stopIcon;
    SvgIcon m_pauseIcon;
    SvgIcon m_resumeIcon;
    SvgIcon m_sendToThisRoomIcon;

private:
    Resources();
};

} // namespace meeting_recorder_impl
