#include "impl/AudioHandler.h"

#include "audio_devices/AudioOutput.h"
#include "impl/MediaFrameSource.h"

namespace media_player_impl {

AudioHandler::AudioHandler(const media_player::MediaInfo &mediaInfo, QObject *parent)
    : MediaInterface(parent)
    , m_mediaInfo(mediaInfo)
{
}

AudioHandler::~AudioHandler()
{
    setState(Paused);
    cleanup();
}

void AudioHandler::init()
{
    setup();
}

void AudioHandler::setup(qint64 position)
{
    cleanup();
    m_source = new MediaFrameSource(m_mediaInfo);
    connect(m_source, &MediaFrameSource::ptsChanged, this, &AudioHandler::ptsChanged);
    // The source is positioned before the output exists, so that nothing from before
    // the position is ever buffered.
    if (position >= 0)
        m_source->seek(position);
    m_output = AudioOutput::createFrom(audio_kit::Mode::Media, MediaDeviceInfo(), m_source, this);
    m_output->setVolume(m_volume / 100.0);
}

void AudioHandler::cleanup()
{
    if (m_output) {
        m_output->pause();
        // Takes the source with it.
        m_output->deleteLater();
    }
    m_output = nullptr;
    m_source = nullptr;
}

void AudioHandler::start()
{
    if (m_state == Playing)
        return;
    m_state = Playing;
    if (m_output)
        m_output->start();
}

void AudioHandler::pause()
{
    if (m_state == Paused)
        return;
    m_state = Paused;
    if (m_output)
        m_output->pause();
}

void AudioHandler::seek(int msecs)
{
    const State before = m_state;
    pause();
    // The old output stops reporting at once; its deletion is deferred.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    setup(msecs);
    if (before == Playing)
        start();
}

void AudioHandler::setVolume(int volume)
{
    if (volume == m_volume)
        return;
    m_volume = volume;
    if (m_output)
        m_output->setVolume(volume / 100.0);
}

} // namespace media_player_impl
