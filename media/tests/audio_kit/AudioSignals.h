/*
 * Generates test audio whose samples can be computed again for comparison. sineBytes() makes the
 * raw samples and sineFrame() wraps them in a frame of the same format. Both depend on their
 * arguments alone, so consecutive calls join without a click when `first` grows by the frames
 * already made. levelOfPeak() gives the expected meter level for a known peak.
 */
#pragma once

#include "AudioFrame.h"
#include "AudioFrameFormat.h"

#include <QByteArray>
#include <QtEndian>

#include <cmath>

namespace audio_kit_test {

// Interleaved sine samples of `amplitude` (0 to 1 of full scale), the same on every
// channel, starting at sample index `first`.
inline QByteArray sineBytes(const av_media_kit::AudioFrameFormat &format, double frequencyHz, double amplitude,
                            int frames, qint64 first = 0)
{
    using av_media_kit::AudioFrameFormat;
    QByteArray bytes;
    bytes.reserve(qsizetype(frames) * format.bytesPerFrame());
    for (int i = 0; i < frames; ++i) {
        // The phase comes from the absolute sample index, not from a running sum, so no error
        // builds up over a long signal.
        const double value = amplitude * std::sin(2.0 * M_PI * frequencyHz * double(first + i) / format.m_sampleRate);
        for (int c = 0; c < format.m_channelCount; ++c) {
            switch (format.m_sampleFormat) {
            case AudioFrameFormat::Int16: {
                // Scaling by 32767 keeps both extremes in range: amplitude 1 spans -32767 to
                // 32767. An amplitude above 1 would not fit.
                const qint16 s = qToLittleEndian(qint16(std::lround(value * 32767.0)));
                bytes.append(reinterpret_cast<const char *>(&s), 2);
                break;
            }
            case AudioFrameFormat::Int32: {
                const qint32 s = qToLittleEndian(qint32(std::llround(value * 2147483647.0)));
                bytes.append(reinterpret_cast<const char *>(&s), 4);
                break;
            }
            case AudioFrameFormat::Float: {
                const float s = float(value);
                bytes.append(reinterpret_cast<const char *>(&s), 4);
                break;
            }
            // Other formats, planar ones included, add no bytes, so the result is empty.
            default:
                break;
            }
        }
    }
    return bytes;
}

inline av_media_kit::AudioFrame sineFrame(const av_media_kit::AudioFrameFormat &format, double frequencyHz,
                                          double amplitude, int frames, qint64 first = 0)
{
    return av_media_kit::AudioFrame(format, sineBytes(format, frequencyHz, amplitude, frames, first));
}

// The level of a frame whose peak is `peak` of full scale: log10 of 0.1 + 9.9 * peak,
// mapped from -1..1 to 0..1.
inline double levelOfPeak(double peak)
{
    // Peak 0 gives 0.1 and level 0, peak 1 gives 10 and level 1, and peak 0.5 gives 5.05 and about
    // 0.85. Peaks outside 0 to 1 are limited first.
    const double v = peak > 1.0 ? 10.0 : (peak > 0.0 ? 0.1 + 9.9 * peak : 0.1);
    return (std::log10(v) + 1.0) / 2.0;
}

} // namespace audio_kit_test
