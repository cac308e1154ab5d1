#pragma once

#include <QWidget>

class MediaPlayer;
class ViewContext;
namespace media_player {
class PlayProgressSlider;
class PlayTimeLabel;
class ToggleButton;
class VolumeControl;
} // namespace media_player

namespace attachment_widget_impl {

class AttachmentNameLabel;

// The compact controls of a tile's player: the file name and the time above, the play
// button, the volume and the progress below.
class AttachmentAudioViewMediaPlayerControlsWidget : public QWidget
{
    Q_OBJECT

public:
    // A child of the player.
    AttachmentAudioViewMediaPlayerControlsWidget(MediaPlayer *player, qint64 attachmentId, ViewContext *viewContext);

    AttachmentNameLabel *nameLabel() const { return m_nameLabel; }
    media_player::ToggleButton *toggleButton() const { return m_toggleButton; }
    media_player::VolumeControl *volumeControl() const { return m_volumeControl; }
    media_player::PlayProgressSlider *progressSlider() const { return m_progressSlider; }
    media_player::PlayTimeLabel *timeLabel() const { return m_timeLabel; }

private:
    AttachmentNameLabel *m_nameLabel;
    media_player::ToggleButton *m_toggleButton;
    media_player::VolumeControl *m_volumeControl;
    media_player::PlayProgressSlider *m_progressSlider;
    media_player::PlayTimeLabel *m_timeLabel;
};

} // namespace attachment_widget_impl
