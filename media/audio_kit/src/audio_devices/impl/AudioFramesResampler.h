#pragma once

#include "AudioFrame.h"
#include "AudioFrameFormat.h"

#include <QByteArray>

struct SwrContext;

namespace audio_kit_impl {

class RingBuffer;

// Converts frames of one format into another (sample format, rate, channels) with a
// volume from 0 to 2, clipped at full scale, and hands the result out as 10 ms frames or
// as bytes into a ring. Used by one thread only.
class AudioFramesResampler
{
public:
    AudioFramesResampler(const av_media_kit::AudioFrameFormat &inputAudioFrameFormat,
                         const av_media_kit::AudioFrameFormat &outputAudioFrameFormat, qreal volume);
    ~AudioFramesResampler();
    AudioFramesResampler(const AudioFramesResampler &) = delete;
    AudioFramesResampler &operator=(const AudioFramesResampler &) = delete;

    bool isValid() const;
    const av_media_kit::AudioFrameFormat &inputAudioFrameFormat() const { return m_inputAudioFrameFormat; }
    const av_media_kit::AudioFrameFormat &outputAudioFrameFormat() const { return m_outputAudioFrameFormat; }
    qreal volume() const { return m_volume; }

    // Limited to 0..2; false when the converter cannot take it.
    bool setVolume(qreal volume);
    // Converts one frame of the input format and keeps the result.
    bool resample(const av_media_kit::AudioFrame &audioFrame);
    // The next 10 ms of converted audio, or the null frame while less is held.
    av_media_kit::AudioFrame nextAudioFrame();
    // Moves up to maxBytes converted bytes into the ring, as many as fit; the count.
    int read(RingBuffer *ringBuffer, int maxBytes);
    int nativeAudioPcmBytesAvailable() const { return int(m_data.size() - m_dataOffset); }

private:
    // One conversion, appended to `out` (the held bytes are the conversion buffer: they
    // only grow, with some headroom); a null frame flushes the converter.
    bool resample(const av_media_kit::AudioFrame &audioFrame, QByteArray *out);
    void flush();
    void dropHandedOut(qsizetype bytes);

    av_media_kit::AudioFrameFormat m_inputAudioFrameFormat;
    av_media_kit::AudioFrameFormat m_outputAudioFrameFormat;
    qreal m_volume = 1.0;
    SwrContext *m_swrContext = nullptr;
    // The converted bytes from m_dataOffset on are held; those before it were handed out.
    QByteArray m_data;
    qsizetype m_dataOffset = 0;
    // The bytes of the last frame handed out whole, shared with it.
    QByteArray m_handedOut;
};

} // namespace audio_kit_impl
