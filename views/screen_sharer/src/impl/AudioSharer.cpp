#include "impl/AudioSharer.h"

#include "ScreenCaptureTarget.h"

namespace screen_sharer_impl {

AudioSharer::AudioSharer(ViewContext *viewContext, qint64 roomId, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_roomId(roomId)
{
}

void AudioSharer::setScreenTargetCapture(const ScreenCaptureTarget &target)
{
    Q_UNUSED(target);
}

} // namespace screen_sharer_impl
