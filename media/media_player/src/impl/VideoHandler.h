#pragma once

#include "MediaInfo.h"
#include "impl/MediaInterface.h"
#include "impl/ffmpeg/SharedAVFrame.h"

#include <QElapsedTimer>

#include <deque>
#include <memory>

class QTimer;

namespace av_media_kit {
class VideoFileDecoder;
}

namespace media_player_impl {

// The video side of one playback, on the video thread: decodes a few frames ahead and
// shows each at its time with a single-shot timer, nudged toward the audio clock by
// sync(). No frame is dropped or repeated: a late video shows frames back to back, an
// early one stretches its waits.
class VideoHandler : public MediaInterface
{
    Q_OBJECT

public:
    // Frames the cache is refilled to (one more than asked).
    static constexpr int CacheFrames = 3;
    // Further behind its schedule than this, the video starts a new schedule instead of
    // catching up frame after frame.
    static constexpr qint64 MaxCatchUpMs = 1000;
    // How far video may drift from the audio clock before it is corrected.
    static constexpr qint64 SyncToleranceMs = 40;

    explicit VideoHandler(const media_player::MediaInfo &mediaInfo, QObject *parent = nullptr);
    ~VideoHandler() override;

    qsizetype cachedFrameCount() const { return qsizetype(m_cache.size()); }

public slots:
    // Opens the decoder and shows the first picture without playing.
    void init() override;
    void start() override;
    void pause() override;
    void seek(int msecs) override;
    void setVolume(int volume) override;

    // The audio clock's position.
    void sync(qint64 pts);
    void onServiceTimerTimeout();
    void cacheVideoFrames(int maxFramesCount);

signals:
    void frameChanged(const media_player_impl::SharedAVFrame &frame);

private:
    void setup();
    void cleanup();
    void cleanupCache();
    // The frame's time; one frame length after the last shown one when it has none.
    qint64 timeOf(const AVFrame *frame) const;
    // Schedules the next frame `interval` ms after the previous one was due (or now):
    // the timer's own lateness does not add up from frame to frame.
    void scheduleNextFrame(qint64 interval);
    void scheduleNextFrameIn(qint64 interval);

    media_player::MediaInfo m_mediaInfo;
    std::unique_ptr<av_media_kit::VideoFileDecoder> m_decoder;
    std::deque<UniqueAVFrame> m_cache;
    QTimer *m_serviceTimer = nullptr;
    QElapsedTimer m_clock;
    // When the timer's frame is due, on m_clock.
    qint64 m_dueAtMs = 0;
    qint64 m_lastShownMs = 0;
    qint64 m_lastShownDurationMs = 0;
};

} // namespace media_player_impl
