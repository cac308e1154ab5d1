/*
 * Declares the control row for the preview's player. The controls are children of this widget and
 * go with it, and the getters lend them out without giving up ownership.
 */
#pragma once

#include <QWidget>

class MediaPlayer;

namespace media_player {
class PlayProgressSlider;
class PlayTimeLabel;
class ToggleButton;
class VolumeControl;
} // namespace media_player

namespace text_message_editor_view_impl {

// Play and pause, volume, position and time of the voice message preview.
class VoiceMessagePreviewMediaPlayerControlsWidget : public QWidget
{
    Q_OBJECT

public:
    // Takes the player but no parent widget; the player is not owned here and has to outlive the
    // controls.
    explicit VoiceMessagePreviewMediaPlayerControlsWidget(MediaPlayer *player);

    media_player::ToggleButton *toggleButton() const { return m_toggleButton; }
    media_player::PlayProgressSlider *progressSlider() const { return m_progressSlider; }
    media_player::PlayTimeLabel *timeLabel() const { return m_timeLabel; }

private:
    MediaPlayer *m_player;
    media_player::ToggleButton *m_toggleButton;
    media_player::VolumeControl *m_volumeControl;
    media_player::PlayProgressSlider *m_progressSlider;
    media_player::PlayTimeLabel *m_timeLabel;
};

} // namespace text_message_editor_view_impl
