/*
 * Answers questions about PCM formats and converts between frames, bytes and milliseconds.
 * Properties of a sample format come from one table, looked up through infoOf(), which the static
 * methods use directly; the members add the sample rate and channel count. Conversions use
 * integers and return 0 for an invalid format instead of dividing by zero.
 */
#include "AudioFrameFormat.h"

namespace av_media_kit {

namespace {

struct SampleFormatInfo
{
    const char *name;
    int bytesPerSample;
    bool planar;
    double fullScale;
};

// Rows stand in the order of the macro list, which also numbers the enumerators; infoOf() depends
// on the two matching.
constexpr SampleFormatInfo kSampleFormats[] = {
#define OMBRIX_AUDIO_SAMPLE_FORMAT_INFO(name, text, bytes, planar, scale) {text, bytes, planar, scale},
    OMBRIX_AUDIO_SAMPLE_FORMATS(OMBRIX_AUDIO_SAMPLE_FORMAT_INFO)
#undef OMBRIX_AUDIO_SAMPLE_FORMAT_INFO
};
constexpr int kSampleFormatCount = int(sizeof(kSampleFormats) / sizeof(kSampleFormats[0]));

const SampleFormatInfo *infoOf(AudioFrameFormat::SampleFormat format)
{
    // Invalid is 0 and has no row, so rows are shifted by one: Int16 is 3 and sits at index 2.
    // Invalid gives -1 and, like a value past the table, a null pointer.
    const int index = int(format) - 1;
    return index >= 0 && index < kSampleFormatCount ? &kSampleFormats[index] : nullptr;
}

} // namespace

AudioFrameFormat::AudioFrameFormat(SampleFormat sampleFormat, int sampleRate, int channelCount)
    : m_sampleFormat(sampleFormat), m_sampleRate(sampleRate), m_channelCount(channelCount)
{
}

bool AudioFrameFormat::isValid() const
{
    return m_sampleFormat != Invalid && m_sampleRate > 0 && m_channelCount > 0;
}

bool AudioFrameFormat::isPlanar(SampleFormat sampleFormat)
{
    const SampleFormatInfo *info = infoOf(sampleFormat);
    return info && info->planar;
}

bool AudioFrameFormat::isPlanar() const
{
    return isValid() && isPlanar(m_sampleFormat);
}

int AudioFrameFormat::bytesPerSample(SampleFormat sampleFormat)
{
    const SampleFormatInfo *info = infoOf(sampleFormat);
    return info ? info->bytesPerSample : 0;
}

int AudioFrameFormat::bytesPerSample() const
{
    return bytesPerSample(m_sampleFormat);
}

// Returns 0 for an unknown format, so rule that out before dividing by it, as AudioFrame::volume()
// does through the sample size.
double AudioFrameFormat::fullScale(SampleFormat sampleFormat)
{
    const SampleFormatInfo *info = infoOf(sampleFormat);
    return info ? info->fullScale : 0.0;
}

// Never null, so the result can be streamed as it is.
const char *AudioFrameFormat::sampleFormatName(SampleFormat sampleFormat)
{
    const SampleFormatInfo *info = infoOf(sampleFormat);
    return info ? info->name : "";
}

int AudioFrameFormat::bytesPerFrame() const
{
    // Int16 stereo gives 2 * 2 = 4 bytes.
    return m_channelCount * bytesPerSample();
}

qint64 AudioFrameFormat::millisecondsPerFrames(int frames) const
{
    if (!isValid())
        return 0;
    // Widened before the multiplication, since 32 bits would overflow from 2,147,484 frames, about
    // 45 s at 48 kHz. Rounds down: 1000 frames at 44100 Hz are 22 ms.
    return qint64(frames) * 1000 / m_sampleRate;
}

int AudioFrameFormat::framesPerMilliseconds(qint64 milliseconds) const
{
    if (!isValid())
        return 0;
    // Multiplying first keeps rates that are no multiple of 1000 exact: 10 ms at 44100 Hz are 441
    // frames.
    return int(qint64(m_sampleRate) * milliseconds / 1000);
}

qint64 AudioFrameFormat::millisecondsPerBytes(int bytes) const
{
    // isValid() rejects only Invalid, so a format value outside the table passes it with a frame
    // size of 0; the second test keeps that out of the division.
    if (!isValid() || bytesPerFrame() <= 0)
        return 0;
    // An incomplete last frame is dropped: 1923 bytes of Int16 stereo count as 480 frames, or 10
    // ms at 48 kHz.
    return millisecondsPerFrames(bytes / bytesPerFrame());
}

int AudioFrameFormat::bytesPerMilliseconds(qint64 milliseconds) const
{
    if (!isValid())
        return 0;
    return (m_sampleRate / 1000) * int(milliseconds) * bytesPerFrame();
}

bool AudioFrameFormat::operator==(const AudioFrameFormat &other) const
{
    return m_sampleFormat == other.m_sampleFormat && m_sampleRate == other.m_sampleRate
           && m_channelCount == other.m_channelCount;
}

QDebug operator<<(QDebug debug, const AudioFrameFormat &format)
{
    QDebugStateSaver saver(debug);
    debug << "Sample Format: " << AudioFrameFormat::sampleFormatName(format.m_sampleFormat)
          << ", Sample Rate: " << format.m_sampleRate << ", Channel count: " << format.m_channelCount;
    return debug;
}

} // namespace av_media_kit
