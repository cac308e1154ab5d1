#pragma once

#include "MediaPlayer.h"

class MediaPlayerNeeds;

namespace media_player_impl {

class MediaContext;
class VideoSurface;

// The player widget: probes the host's file in the background, then composes itself (a
// video surface with floating controls, the controls alone, or "No Media") and creates
// the playback on the first effective play or pause.
class MediaPlayerImpl : public MediaPlayer
{
    Q_OBJECT

public:
    MediaPlayerImpl(MediaPlayerNeeds *needs, QWidget *parent = nullptr);
    ~MediaPlayerImpl() override;

    media_player::MediaInfo mediaInfo() const override { return m_mediaInfo; }
    bool isPaused() const override { return m_paused; }
    qint64 position() const override { return m_position; }

    MediaContext *context() const { return m_context; }
    VideoSurface *videoSurface() const { return m_videoSurface; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void play() override;
    void pause() override;
    void toggle() override;
    void setPosition(qint64 position) override;
    void setVolume(int volume) override;

private slots:
    void onFetchMediaInfoTaskDone(const media_player::MediaInfo &mediaInfo);
    void onPositionChanged(qint64 pts);

private:
    void setState(bool paused);
    void createControls();

    MediaPlayerNeeds *m_needs;
    media_player::MediaInfo m_mediaInfo;
    MediaContext *m_context = nullptr;
    bool m_paused;
    qint64 m_position = 0;
    int m_volume = 100;
    VideoSurface *m_videoSurface = nullptr;
};

} // namespace media_player_impl
