/*
 * Offers a capturing AudioEndpoint through the AudioInput interface, passing calls straight to it
 * and its captured frames on to listeners.
 */
#include "audio_devices/impl/AudioInputImpl.h"

#include "audio_devices/impl/AudioEndpoint.h"

namespace audio_kit_impl {

// The null source is what makes the endpoint an input. As a child of this object, the endpoint is
// deleted along with it.
AudioInputImpl::AudioInputImpl(const MediaDeviceInfo &device, QObject *parent)
    : AudioInput(parent)
    , m_endpoint(new AudioEndpoint(audio_kit::Mode::Voip, device, nullptr, this))
{
    // Signal chained to signal: listeners connect to AudioInput and need not know the endpoint.
    connect(m_endpoint, &AudioEndpoint::audioFrameReady, this, &AudioInput::audioFrameReady);
}

const MediaDeviceInfo &AudioInputImpl::device() const
{
    return m_endpoint->device();
}

qreal AudioInputImpl::volume() const
{
    return m_endpoint->volume();
}

const av_media_kit::AudioFrameFormat &AudioInputImpl::audioFrameFormat() const
{
    return m_endpoint->inputAudioFrameFormat();
}

void AudioInputImpl::setAudioFrameFormat(const av_media_kit::AudioFrameFormat &audioFrameFormat)
{
    m_endpoint->setInputAudioFrameFormat(audioFrameFormat);
}

void AudioInputImpl::start()
{
    m_endpoint->start();
}

void AudioInputImpl::pause()
{
    m_endpoint->pause();
}

void AudioInputImpl::setVolume(qreal volume)
{
    m_endpoint->setVolume(volume);
}

} // namespace audio_kit_impl
