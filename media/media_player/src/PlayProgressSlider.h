#pragma once

#include <QSlider>

class MediaPlayer;

namespace media_player {

// The position in milliseconds. A drag pauses the player; the release seeks and
// resumes it unless it was paused before.
class PlayProgressSlider : public QSlider
{
    Q_OBJECT

public:
    PlayProgressSlider(MediaPlayer *player, QWidget *parent = nullptr);

    QSize sizeHint() const override;

private:
    void onPositionChanged();
    void onSliderPressed();
    void onSliderReleased();

    MediaPlayer *m_player;
    bool m_wasPaused = true;
};

} // namespace media_player
