#pragma once

#include "MediaInfo.h"
#include "impl/MediaInterface.h"
#include "impl/ffmpeg/SharedAVFrame.h"

class MonitoredThread;

namespace media_player_impl {

class AudioHandler;
class VideoHandler;

// Runs one playback in the GUI thread: an audio and a video handler, each on a thread
// of its own, reached only by queued calls (audio first), reporting only by queued
// signals. The audio position is the clock; video positions are reported only where no
// audio is left.
class MediaContext : public MediaInterface
{
    Q_OBJECT

public:
    explicit MediaContext(const media_player::MediaInfo &mediaInfo, QObject *parent = nullptr);
    ~MediaContext() override;

    AudioHandler *audioHandler() const { return m_audioHandler; }
    VideoHandler *videoHandler() const { return m_videoHandler; }
    MonitoredThread *audioThread() const { return m_audioThread; }
    MonitoredThread *videoThread() const { return m_videoThread; }

public slots:
    void init() override;
    void start() override;
    void pause() override;
    void seek(int msecs) override;
    void setVolume(int volume) override;
    void onVideoPtsChanged(qint64 pts);

signals:
    void videoFrameChanged(const media_player_impl::SharedAVFrame &frame);

private:
    // Quits and awaits both threads; the handlers are deleted as their threads end.
    void cleanup();
    void startThread(MonitoredThread *thread, MediaInterface *handler);

    media_player::MediaInfo m_mediaInfo;
    MonitoredThread *m_audioThread = nullptr;
    AudioHandler *m_audioHandler = nullptr;
    MonitoredThread *m_videoThread = nullptr;
    VideoHandler *m_videoHandler = nullptr;
};

} // namespace media_player_impl
