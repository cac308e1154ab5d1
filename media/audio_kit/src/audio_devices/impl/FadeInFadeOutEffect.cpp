/*
 * Fades interleaved PCM in place, so that playback starts and ends without a jump in level.
 * process() chooses a rising or falling gain, apply() picks the sample type, and ramp() scales
 * frame by frame. One flag links the calls: a fade-out arms the fade-in for the next buffer, and
 * buffers in between pass unchanged.
 */
#include "audio_devices/impl/FadeInFadeOutEffect.h"

#include <cstring>
#include <limits>
#include <type_traits>

using av_media_kit::AudioFrameFormat;

namespace audio_kit_impl {

namespace {

template <typename Sample>
Sample scaled(Sample sample, double gain)
{
    const double value = double(sample) * gain;
    // The limits are compared with >= and <= because the largest 64-bit integer rounds up to 2^63
    // as a double, and casting that back would overflow. Floating-point samples are not limited.
    if constexpr (std::is_integral_v<Sample>) {
        // Truncated towards zero; a product at full scale stays in range.
        if (value >= double(std::numeric_limits<Sample>::max()))
            return std::numeric_limits<Sample>::max();
        if (value <= double(std::numeric_limits<Sample>::min()))
            return std::numeric_limits<Sample>::min();
    }
    return Sample(value);
}

template <typename Sample>
void ramp(char *data, int frames, int channels, double gain, double step)
{
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Copied through memcpy since the buffer need not be aligned for Sample. The gain
            // changes per frame, not per sample, which keeps the channels balanced.
            char *at = data + (qsizetype(f) * channels + c) * qsizetype(sizeof(Sample));
            Sample sample;
            std::memcpy(&sample, at, sizeof(Sample));
            sample = scaled(sample, gain);
            std::memcpy(at, &sample, sizeof(Sample));
        }
        gain += step;
    }
}

} // namespace

FadeInFadeOutEffect::FadeInFadeOutEffect(const AudioFrameFormat &audioFrameFormat)
    : m_audioFrameFormat(audioFrameFormat)
{
}

void FadeInFadeOutEffect::process(void *data, int bytes, bool isLastData)
{
    const int bytesPerFrame = m_audioFrameFormat.bytesPerFrame();
    if (bytes <= 0 || bytesPerFrame <= 0)
        return;
    const int frames = bytes / bytesPerFrame;
    // Returning before the flag is touched leaves a pending fade-in waiting for a buffer with at
    // least one whole frame.
    if (frames == 0)
        return;
    // The ramp spans the whole buffer. With 4 frames the step is 0.25: fading in uses gains 0,
    // 0.25, 0.5, 0.75 and fading out 1, 0.75, 0.5, 0.25.
    const double step = 1.0 / frames;
    if (m_fadeInPending) {
        apply(data, bytes, 0.0, step);
        m_fadeInPending = false;
    } else if (isLastData) {
        apply(data, bytes, 1.0, -step);
        m_fadeInPending = true;
    }
}

void FadeInFadeOutEffect::apply(void *data, int bytes, double gain, double step)
{
    const int frames = bytes / m_audioFrameFormat.bytesPerFrame();
    const int channels = m_audioFrameFormat.m_channelCount;
    char *samples = static_cast<char *>(data);
    switch (m_audioFrameFormat.m_sampleFormat) {
    case AudioFrameFormat::UInt8:
        ramp<quint8>(samples, frames, channels, gain, step);
        break;
    case AudioFrameFormat::Int16:
        ramp<qint16>(samples, frames, channels, gain, step);
        break;
    case AudioFrameFormat::Int32:
        ramp<qint32>(samples, frames, channels, gain, step);
        break;
    case AudioFrameFormat::Int64:
        ramp<qint64>(samples, frames, channels, gain, step);
        break;
    case AudioFrameFormat::Float:
        ramp<float>(samples, frames, channels, gain, step);
        break;
    case AudioFrameFormat::Double:
        ramp<double>(samples, frames, channels, gain, step);
        break;
    default:
        // Planar layouts are left as they are.
        break;
    }
}

} // namespace audio_kit_impl
