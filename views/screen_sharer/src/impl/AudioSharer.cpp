#include "impl/AudioSharer.h"

#include "Network.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "application_config/ProfileUpdatedEvent.h"
#include "config_sections/AudioStreamingConfig.h"
#include "udp/UdpActiveObject.h"

#include <QDebug>

namespace screen_sharer_impl {

AudioSharer::AudioSharer(ViewContext *viewContext, qint64 roomId, QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
    , m_roomId(roomId)
    , m_udpActiveObject(viewContext->network() ? viewContext->network()->createUdpActiveObject(this) : nullptr)
{
    if (Profile *profile = viewContext->profile())
        connect(profile, &Profile::profileUpdated, this, &AudioSharer::onProfileUpdated);
}

void AudioSharer::setScreenTargetCapture(const ScreenCaptureTarget &target)
{
    // Nothing can capture the target's sound: the target is neither kept nor started.
    Q_UNUSED(target);
}

void AudioSharer::onProfileUpdated(const ProfileUpdatedEvent &event)
{
    const AudioStreamingConfig before = AudioStreamingConfig::getFrom(event.oldConfigSections());
    const AudioStreamingConfig after = AudioStreamingConfig::getFrom(event.newConfigSections());
    if (before == after)
        return;
    // A sound encoder would take the new packet duration and quality here; there is none.
    qDebug().noquote() << "Audio streaming settings of the shared room" << m_roomId
                       << "changed; no sound is shared, so nothing changes";
}

} // namespace screen_sharer_impl
