/*
 * Builds the recording from two frame streams, with the far end setting the pace. Near-end frames
 * wait in a queue until a far-end frame takes the oldest one; the joined PCM collects in one
 * buffer and leaves it in fixed chunks.
 */
#include "impl/FarEndNearEndAudioFramesMixer.h"

#include "impl/AudioUtils.h"

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace voip_handler_impl {

namespace {

const AudioFrame &silenceFrame()
{
    static const AudioFrame silence(FarEndNearEndAudioFramesMixer::conversationFormat(),
                                    QByteArray(FarEndNearEndAudioFramesMixer::conversationFormat().bytesPerMilliseconds(10), '\0'));
    return silence;
}

} // namespace

FarEndNearEndAudioFramesMixer::FarEndNearEndAudioFramesMixer(QObject *parent)
    : QObject(parent)
{
    m_pcm.reserve(ChunkBytes * 2);
}

const AudioFrameFormat &FarEndNearEndAudioFramesMixer::conversationFormat()
{
    static const AudioFrameFormat format(AudioFrameFormat::Int16, 48000, 2);
    return format;
}

void FarEndNearEndAudioFramesMixer::appendNearEndAudioFrame(const AudioFrame &frame)
{
    m_nearEndFrames.append(AudioUtils::monoToStereo(frame));
    // The sixth waiting frame means the speaker has stopped pulling or lags behind, so 60 ms of
    // microphone audio is written out as it is.
    if (m_nearEndFrames.size() < MaxWaitingNearEndFrames)
        return;
    for (const AudioFrame &waiting : std::as_const(m_nearEndFrames))
        m_pcm.append(waiting.m_data);
    m_nearEndFrames.clear();
    emitChunkIfComplete();
}

void FarEndNearEndAudioFramesMixer::appendFarEndAudioFrame(const AudioFrame &frame)
{
    // A null frame still stands for 10 ms of time. Silence takes its place, and a microphone
    // sample of 10000 mixed with it is recorded as 4750.
    const AudioFrame far = AudioUtils::monoToStereo(frame.m_isNull ? silenceFrame() : frame);
    if (!m_nearEndFrames.isEmpty()) {
        const AudioFrame near = m_nearEndFrames.takeFirst();
        m_pcm.append(AudioUtils::mix({far, near}, conversationFormat()).m_data);
    } else {
        m_pcm.append(far.m_data);
    }
    emitChunkIfComplete();
}

void FarEndNearEndAudioFramesMixer::emitChunkIfComplete()
{
    // One chunk per call is enough for 10 ms frames: less than 19200 bytes were pending, and a
    // call adds at most 6 * 1920 = 11520.
    if (m_pcm.size() < ChunkBytes)
        return;
    const QByteArray chunk = m_pcm.first(ChunkBytes);
    m_pcm.remove(0, ChunkBytes);
    emit nextAudioFramePcmDataAvailable(chunk);
}

} // namespace voip_handler_impl
