/*
 * Describes raw PCM by sample format, rate and channel count, and does the size and duration
 * arithmetic on it. One macro list yields both the enumerators here and the property table behind
 * the static lookups, so a new sample format is one new row and the two cannot drift apart.
 */
#pragma once

#include <QDebug>
#include <QMetaType>

namespace av_media_kit {

// The format of raw PCM audio; a frame is one sample of every channel.
class AudioFrameFormat
{
public:
    // Columns: enumerator, debug name, bytes per sample, planar, full scale of volume().
#define OMBRIX_AUDIO_SAMPLE_FORMATS(X)                       \
    X(UInt8, "UInt8", 1, false, 255.0)                       \
    X(UInt8P, "UInt8P", 1, true, 255.0)                      \
    X(Int16, "Int16", 2, false, 32767.0)                     \
    X(Int16P, "Int16P", 2, true, 32767.0)                    \
    X(Int32, "Int32", 4, false, 2147483647.0)                \
    X(Int32P, "Int32P", 4, true, 2147483647.0)               \
    X(Int64, "Int64", 8, false, 9223372036854775808.0)       \
    X(Int64P, "Int64P", 8, true, 9223372036854775808.0)      \
    X(Float, "Float", 4, false, 1.0)                         \
    X(FloatP, "FloatP", 4, true, 1.0)                        \
    X(Double, "Double", 8, false, 1.0)                       \
    X(DoubleP, "DoubleP", 8, true, 1.0)

    // Rows are numbered from 1 in list order, because Invalid takes 0. Inserting a row in the
    // middle renumbers those after it, which matters wherever values are stored as numbers.
    enum SampleFormat : quint8 {
        Invalid = 0,
#define OMBRIX_AUDIO_SAMPLE_FORMAT_ENUM(name, text, bytes, planar, scale) name,
        OMBRIX_AUDIO_SAMPLE_FORMATS(OMBRIX_AUDIO_SAMPLE_FORMAT_ENUM)
#undef OMBRIX_AUDIO_SAMPLE_FORMAT_ENUM
    };

    AudioFrameFormat() = default;
    AudioFrameFormat(SampleFormat sampleFormat, int sampleRate, int channelCount);

    // Needs a format other than Invalid and a positive rate and channel count; a default object is
    // therefore invalid.
    bool isValid() const;

    static bool isPlanar(SampleFormat sampleFormat);
    // Unlike the static overload, also false when the rate or channel count is not set.
    bool isPlanar() const;
    static int bytesPerSample(SampleFormat sampleFormat);
    int bytesPerSample() const;
    // The full scale of a sample of that format (0 for Invalid).
    static double fullScale(SampleFormat sampleFormat);
    static const char *sampleFormatName(SampleFormat sampleFormat);

    // Counts one sample of every channel, for planar formats too, where those bytes lie in
    // separate planes.
    int bytesPerFrame() const;
    // The conversions cut fractions off, so turning a duration into frames and back may lose a
    // millisecond.
    qint64 millisecondsPerFrames(int frames) const;
    int framesPerMilliseconds(qint64 milliseconds) const;
    qint64 millisecondsPerBytes(int bytes) const;
    int bytesPerMilliseconds(qint64 milliseconds) const;

    bool operator==(const AudioFrameFormat &other) const;
    bool operator!=(const AudioFrameFormat &other) const { return !(*this == other); }

    SampleFormat m_sampleFormat = Invalid;
    int m_sampleRate = 0;
    int m_channelCount = 0;
};

QDebug operator<<(QDebug debug, const AudioFrameFormat &format);

} // namespace av_media_kit
