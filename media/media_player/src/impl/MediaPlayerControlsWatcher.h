#pragma once

#include <QObject>

class GreenTimer;
class MediaPlayer;
class MouseClickWatcherEvent;
class QWidget;

namespace media_player_impl {

// Controls floating over a video: kept along the player's bottom edge, shown on every
// pointer movement over the player and hidden 5000 ms after the last one unless the
// pointer rests on them; a click on the picture toggles playback.
class MediaPlayerControlsWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr int HideDelayMs = 5000;

    MediaPlayerControlsWatcher(MediaPlayer *player, QWidget *controls, QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeControls();
    void onMouseMoved();
    void onMouseLeftButtonClicked(const MouseClickWatcherEvent &event);
    void onHideTimerTimeout();

    MediaPlayer *m_player;
    QWidget *m_controls;
    GreenTimer *m_hideTimer;
};

} // namespace media_player_impl
