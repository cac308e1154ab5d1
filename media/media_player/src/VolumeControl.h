#pragma once

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

class MButton;
class MButtonStyleBase;
class MediaPlayer;
class MouseClickWatcherEvent;
class QSlider;

namespace media_player {

// A mute button and a volume slider (0..100) that slides out while the pointer is over
// the control. Muting remembers the volume that unmuting restores.
class VolumeControl : public QWidget
{
    Q_OBJECT

public:
    // How far the slider slides out, in dip.
    static constexpr int SliderWidthInDip = 70;
    static constexpr int AnimationDurationMs = 300;

    VolumeControl(MediaPlayer *player, QWidget *parent = nullptr);

    void setMuteButtonStyle(const MButtonStyleBase *style);

    MButton *muteButton() const { return m_muteButton; }
    QSlider *slider() const { return m_slider; }

private:
    void onSliderValueChanged(int value);
    void onMuteButtonClicked();
    void onMouseOverChanged(const MouseClickWatcherEvent &event);

    MediaPlayer *m_player;
    MButton *m_muteButton;
    QSlider *m_slider;
    QPointer<QPropertyAnimation> m_animation;
    int m_lastVolume = 100;
    int m_savedVolume = 100;
};

} // namespace media_player
