#pragma once

#include "AudioFrame.h"

#include <QByteArray>
#include <QList>
#include <QObject>

namespace voip_handler_impl {

// Records the conversation: pairs each 10 ms frame the speaker plays with a processed
// microphone frame, mixes the two and emits the result in chunks of 100 ms of 16-bit
// interleaved stereo at 48000 Hz (19200 bytes). Microphone frames that find no partner
// (six or more waiting) are recorded unmixed.
class FarEndNearEndAudioFramesMixer : public QObject
{
    Q_OBJECT

public:
    static constexpr int ChunkBytes = 19200;
    static constexpr int MaxWaitingNearEndFrames = 6;

    explicit FarEndNearEndAudioFramesMixer(QObject *parent = nullptr);

    // The format of the recording.
    static const av_media_kit::AudioFrameFormat &conversationFormat();

    void appendNearEndAudioFrame(const av_media_kit::AudioFrame &frame);
    void appendFarEndAudioFrame(const av_media_kit::AudioFrame &frame);

    int waitingNearEndFrameCount() const { return int(m_nearEndFrames.size()); }
    int pendingPcmBytes() const { return int(m_pcm.size()); }

signals:
    void nextAudioFramePcmDataAvailable(const QByteArray &pcmData);

private:
    void emitChunkIfComplete();

    QList<av_media_kit::AudioFrame> m_nearEndFrames;
    QByteArray m_pcm;
};

} // namespace voip_handler_impl
