#pragma once

#include "MediaInfo.h"
#include "audio_devices/AudioFrameSource.h"

#include <memory>

namespace av_media_kit {
class AudioFileDecoder;
}

namespace media_player_impl {

// Decodes the audio stream for the audio output that owns it, and tells the audible
// position: the time of the next frame still to be handed out, less the output's
// latency. The position is recalculated after every 50 ms of audio pulled and whenever
// the decoder runs dry; at most one recalculation is pending at a time.
class MediaFrameSource : public AudioFrameSource
{
    Q_OBJECT

public:
    explicit MediaFrameSource(const media_player::MediaInfo &mediaInfo, QObject *parent = nullptr);
    ~MediaFrameSource() override;

    bool hasAudioFrame() const override;
    av_media_kit::AudioFrame nextAudioFrame() override;
    av_media_kit::AudioFrameFormat audioFrameFormat() const override;

    void seek(qint64 msecs);
    void reconnectRecalculateCurrentPts();

signals:
    void invokeRecalculateCurrentPts();
    void ptsChanged(int pts);

public slots:
    void recalculateCurrentPts();

private:
    // The time of the next frame, or the stream's duration when none is left.
    qint64 nextFrameTimeMs() const;

    media_player::MediaInfo m_mediaInfo;
    std::unique_ptr<av_media_kit::AudioFileDecoder> m_decoder;
    qint64 m_audioPulledMs = 50;
    // The last position reported, for frames without a time of their own.
    mutable qint64 m_lastTimeMs = 0;
    bool m_formatMismatchLogged = false;
};

} // namespace media_player_impl
