/*
 * Keeps a paused flag and a position in memory and turns each playback command into a log entry,
 * followed by a signal. The entry is written before the signal goes out, so a slot that calls back
 * into the player is logged after its cause. Progress made through report() is not logged, which
 * lets a test tell it from a seek.
 */
#pragma once

#include "MediaPlayer.h"

#include <QStringList>

namespace media_player_test {

// A player the controls can drive without playing anything: it records the calls and
// announces state and position changes as a player does.
class FakeMediaPlayer : public MediaPlayer
{
public:
    // Only one of the two streams gets the URL and the duration; the other stays null.
    FakeMediaPlayer(const QString &url, qint64 durationMs, bool video = false)
        : m_info(video ? av_media_kit::VideoFileMetadata(url, "mov,mp4,m4a,3gp,3g2,mj2", QSize(640, 360),
                                                          av_media_kit::FrameRate(), av_media_kit::Transform(),
                                                          1.0 / 12800, durationMs)
                       : av_media_kit::VideoFileMetadata(),
                 video ? av_media_kit::AudioFileMetadata()
                       : av_media_kit::AudioFileMetadata(url, "mp3", av_media_kit::AudioFrameFormat(), 1.0 / 44100,
                                                         durationMs))
    {
    }

    media_player::MediaInfo mediaInfo() const override { return m_info; }
    bool isPaused() const override { return m_paused; }
    qint64 position() const override { return m_position; }

    void play() override
    {
        m_calls.append("play");
        setPausedFlag(false);
    }
    void pause() override
    {
        m_calls.append("pause");
        setPausedFlag(true);
    }
    void toggle() override
    {
        m_calls.append("toggle");
        setPausedFlag(!m_paused);
    }
    void setPosition(qint64 position) override
    {
        m_calls.append(QString("setPosition %1").arg(position));
        m_position = position;
        emit positionChanged(position);
    }
    // Kept out of m_calls, so volume changes do not disturb comparisons of the playback commands.
    void setVolume(int volume) override { m_volumes.append(volume); }

    // A position report of playback.
    void report(qint64 position)
    {
        m_position = position;
        emit positionChanged(position);
    }

    QStringList m_calls;
    QList<int> m_volumes;

private:
    void setPausedFlag(bool paused)
    {
        // A repeated play or pause emits no signal, though its caller has already logged it.
        if (paused == m_paused)
            return;
        m_paused = paused;
        emit stateChanged();
    }

    media_player::MediaInfo m_info;
    // Starts paused, so the first toggle() plays.
    bool m_paused = true;
    qint64 m_position = 0;
};

} // namespace media_player_test
