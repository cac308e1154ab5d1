#pragma once

#include "widgets/button/MButton.h"

class MediaPlayer;

namespace media_player {

// Play/pause: checked while the player plays; a click toggles the player.
class ToggleButton : public MButton
{
    Q_OBJECT

public:
    ToggleButton(MediaPlayer *player, QWidget *parent = nullptr);

private:
    void onStateChanged();

    MediaPlayer *m_player;
};

} // namespace media_player
