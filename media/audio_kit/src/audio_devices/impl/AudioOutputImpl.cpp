/*
 * Offers a playing AudioEndpoint through the AudioOutput interface; the endpoint holds the state
 * and does the work.
 */
#include "audio_devices/impl/AudioOutputImpl.h"

#include "audio_devices/impl/AudioEndpoint.h"

namespace audio_kit_impl {

// `source` must not be null, because the endpoint derives its direction from it and would act as
// an input. The endpoint takes it as a child, so its lifetime then follows the endpoint's.
AudioOutputImpl::AudioOutputImpl(audio_kit::Mode mode, const MediaDeviceInfo &device, AudioFrameSource *source,
                                 QObject *parent)
    : AudioOutput(parent)
    , m_endpoint(new AudioEndpoint(mode, device, source, this))
{
}

const MediaDeviceInfo &AudioOutputImpl::device() const
{
    return m_endpoint->device();
}

void AudioOutputImpl::start()
{
    m_endpoint->start();
}

void AudioOutputImpl::pause()
{
    m_endpoint->pause();
}

qreal AudioOutputImpl::volume() const
{
    return m_endpoint->volume();
}

void AudioOutputImpl::setVolume(qreal volume)
{
    m_endpoint->setVolume(volume);
}

qint64 AudioOutputImpl::outputLatencyInMilliseconds() const
{
    return m_endpoint->outputLatencyInMilliseconds();
}

} // namespace audio_kit_impl
