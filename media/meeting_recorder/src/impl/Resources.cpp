/*
 * Loads the module's SVG icons once, on the first call of global(), and hands out that one const
 * set.
 */
#include "impl/Resources.h"

#include <QtGlobal>

// Stands outside the namespace because Q_INIT_RESOURCE declares a function and must not be used
// inside a namespace.
static void registerMeetingRecorderResources()
{
    Q_INIT_RESOURCE(meeting_recorder_impl);
}

namespace meeting_recorder_impl {

namespace {

SvgIcon icon(const char *fileName)
{
    return SvgIcon::fromFile(QStringLiteral(":/meeting_recorder_impl/") + QLatin1String(fileName));
}

} // namespace

Resources::Resources()
{
    registerMeetingRecorderResources();
    m_startIcon = icon("start-icon.svg");
    m_stopIcon = icon("stop-icon.svg");
    m_pauseIcon = icon("pause-icon.svg");
    m_resumeIcon = icon("resume-icon.svg");
    m_sendToThisRoomIcon = icon("send-to-this-room-icon.svg");
}

const Resources &Resources::global()
{
    static const Resources resources;
    return resources;
}

} // namespace meeting_recorder_impl
