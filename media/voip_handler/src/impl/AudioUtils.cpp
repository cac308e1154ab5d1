/*
 * Converts and mixes 16-bit PCM frames and names processing errors, without keeping any state.
 * Samples are moved with memcpy because a byte array promises no alignment for 16-bit access.
 */
#include "impl/AudioUtils.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstring>

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace voip_handler_impl {

namespace {

// Does no bounds check: the caller makes sure that both bytes of the sample exist.
qint16 sampleAt(const QByteArray &data, qsizetype index)
{
    qint16 sample;
    std::memcpy(&sample, data.constData() + index * 2, 2);
    return sample;
}

struct ErrorName
{
    int code;
    const char *name;
};

constexpr ErrorName ErrorNames[] = {
    {0, "kNoError"},
    {-1, "kUnspecifiedError"},
    {-2, "kCreationFailedError"},
    {-3, "kUnsupportedComponentError"},
    {-4, "kUnsupportedFunctionError"},
    {-5, "kNullPointerError"},
    {-6, "kBadParameterError"},
    {-7, "kBadSampleRateError"},
    {-8, "kBadDataLengthError"},
    {-9, "kBadNumberChannelsError"},
    {-10, "kFileError"},
    {-11, "kStreamParameterNotSetError"},
    {-12, "kNotEnabledError"},
    {-13, "kBadStreamParameterWarning"},
};

} // namespace

AudioFrame AudioUtils::monoToStereo(const AudioFrame &frame)
{
    if (frame.m_isNull)
        return AudioFrame();
    const AudioFrameFormat &format = frame.m_audioFrameFormat;
    if (format.m_channelCount == 2)
        return frame;
    if (format.m_channelCount != 1) {
        QString text;
        QDebug(&text) << format;
        qWarning().noquote() << "Failed to convert mono to stereo for format: " + text;
        return AudioFrame();
    }
    // Two bytes per sample; an odd byte at the end is dropped.
    const qsizetype samples = frame.m_data.size() / 2;
    // Left uninitialized because the loop writes all four bytes of each stereo sample.
    QByteArray stereo(samples * 4, Qt::Uninitialized);
    const char *in = frame.m_data.constData();
    char *out = stereo.data();
    for (qsizetype i = 0; i < samples; ++i) {
        std::memcpy(out + i * 4, in + i * 2, 2);
        std::memcpy(out + i * 4 + 2, in + i * 2, 2);
    }
    return AudioFrame(AudioFrameFormat(format.m_sampleFormat, format.m_sampleRate, 2), stereo);
}

AudioFrame AudioUtils::mix(const QList<AudioFrame> &frames, const AudioFrameFormat &format)
{
    // A single frame keeps its own format and length, even where these differ from the requested
    // format.
    if (frames.size() == 1)
        return frames.first();
    QByteArray result(format.bytesPerMilliseconds(10), '\0');
    if (!frames.isEmpty()) {
        // Two frames give 0.475, so samples of 20000 and 10000 become 30000 * 0.475 = 14250. The
        // same factor applies where a frame has already ended.
        const float factor = 0.95f / float(frames.size());
        const qsizetype samples = result.size() / 2;
        char *out = result.data();
        for (qsizetype i = 0; i < samples; ++i) {
            qint64 sum = 0;
            for (const AudioFrame &frame : frames) {
                // Checks the second byte of the sample, so half a sample at the end is not read.
                if (i * 2 + 1 < frame.m_data.size())
                    sum += sampleAt(frame.m_data, i);
            }
            const float scaled = std::round(float(sum) * factor);
            const qint16 sample = qint16(std::clamp(scaled, -32768.0f, 32767.0f));
            std::memcpy(out + i * 2, &sample, 2);
        }
    }
    return AudioFrame(format, result);
}

// The result points to a string literal, which the caller must not free. Codes outside the table
// share one fallback name.
const char *AudioUtils::webrtcAudioProcessingErrorToString(int error)
{
    for (const ErrorName &entry : ErrorNames) {
        if (entry.code == error)
            return entry.name;
    }
    return "UnknownAudioProcessingError";
}

} // namespace voip_handler_impl
