#pragma once

#include <QWidget>

class MediaPlayer;

namespace media_player {

class MediaNameLabel;
class PlayProgressSlider;
class PlayTimeLabel;
class ToggleButton;
class VolumeControl;

// The stock controls bar: play/pause, volume and progress in a row, the file name and
// the time above the progress, on a half-transparent grey band.
class ControlsWidget : public QWidget
{
    Q_OBJECT

public:
    // A child of the player.
    explicit ControlsWidget(MediaPlayer *player);

    ToggleButton *toggleButton() const { return m_toggleButton; }
    VolumeControl *volumeControl() const { return m_volumeControl; }
    MediaNameLabel *nameLabel() const { return m_nameLabel; }
    PlayProgressSlider *progressSlider() const { return m_progressSlider; }
    PlayTimeLabel *timeLabel() const { return m_timeLabel; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ToggleButton *m_toggleButton;
    VolumeControl *m_volumeControl;
    MediaNameLabel *m_nameLabel;
    PlayProgressSlider *m_progressSlider;
    PlayTimeLabel *m_timeLabel;
};

} // namespace media_player
