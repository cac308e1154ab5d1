/*
 * Computes the test tone sample by sample as frames are asked for. The amplitude alone tells
 * whether a tone is playing: start() sets it to full, each sample shrinks it, and at EndAmplitude
 * or below hasAudioFrame() reports the end. Phase and amplitude carry over between frames, which
 * keeps the wave continuous.
 */
#include "audio_devices_test_kit/impl/AudioOutputTesterFrameSource.h"

#include <QtEndian>

#include <cmath>

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace audio_devices_test_kit_impl {

AudioOutputTesterFrameSource::AudioOutputTesterFrameSource()
{
    stop();
}

AudioFrameFormat AudioOutputTesterFrameSource::audioFrameFormat() const
{
    return AudioFrameFormat(AudioFrameFormat::Int16, 48000, 1);
}

void AudioOutputTesterFrameSource::start()
{
    reconnectRecalculateFinalSignalLevel();
    m_phase = 0.0;
    m_amplitude = StartAmplitude;
}

void AudioOutputTesterFrameSource::stop()
{
    // Zero lies below EndAmplitude, so the next hasAudioFrame() already returns false.
    m_amplitude = 0.0;
    m_phase = 0.0;
}

// The connection must stay unique: start() comes here on every restart, and a second connection
// would report each final level twice.
void AudioOutputTesterFrameSource::reconnectRecalculateFinalSignalLevel()
{
    // Before the first start nothing reports the level of silence.
    connect(this, &AudioOutputTesterFrameSource::invokeRecalculateFinalSignalLevel, this,
            &AudioOutputTesterFrameSource::recalculateFinalSignalLevel, Qt::UniqueConnection);
}

void AudioOutputTesterFrameSource::recalculateFinalSignalLevel()
{
    emit signalLevelChanged(0.0);
}

bool AudioOutputTesterFrameSource::hasAudioFrame() const
{
    if (m_amplitude > EndAmplitude)
        return true;
    // The cast is needed because signals are not const. It is emitted on every call after the end,
    // not just the first.
    emit const_cast<AudioOutputTesterFrameSource *>(this)->invokeRecalculateFinalSignalLevel();
    return false;
}

AudioFrame AudioOutputTesterFrameSource::nextAudioFrame()
{
    if (!hasAudioFrame())
        return AudioFrame();
    const AudioFrameFormat format = audioFrameFormat();
    // 2 bytes * 48000 * 0.01 = 960 bytes, which is 480 samples.
    const int maxBytes = int(format.bytesPerFrame() * format.m_sampleRate * 0.01);
    QByteArray data;
    data.reserve(maxBytes);
    // The tone may end inside a frame: its roughly 83,115 samples fill 173 frames and leave a
    // shorter last one.
    while (m_amplitude > EndAmplitude && data.size() < maxBytes) {
        // Both partials together reach at most 1.2 * 26213.6 = 31456, which fits a qint16 without
        // clipping.
        const double value = (std::sin(m_phase) + SecondPartialGain * std::sin(SecondPartialRatio * m_phase)) * m_amplitude;
        const qint16 sample = qToLittleEndian(qint16(value));
        data.append(reinterpret_cast<const char *>(&sample), sizeof(sample));
        m_amplitude *= DecayPerSample;
        // Not wrapped at a full turn: the second partial runs on 0.991 of the phase and would jump
        // there.
        m_phase += PhaseStepPerSample;
    }
    const AudioFrame frame(format, data);
    emit signalLevelChanged(frame.volume());
    return frame;
}

} // namespace audio_devices_test_kit_impl
