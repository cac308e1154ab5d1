/*
 * Mirrors the player's state in a checkable button, checked while playing. A click only asks the
 * player to toggle; check state and icon are then read back from it.
 */
#include "ToggleButton.h"

#include "MediaPlayer.h"
#include "ToggleButtonStyle.h"
#include "glyphs/Glyphs.h"

namespace media_player {

ToggleButton::ToggleButton(MediaPlayer *player, QWidget *parent)
    : MButton(parent)
    , m_player(player)
{
    setCheckable(true);
    setChecked(false);
    setStyle(ToggleButtonStyle::instance());
    connect(m_player, &MediaPlayer::stateChanged, this, &ToggleButton::onStateChanged);
    connect(this, &QAbstractButton::clicked, this, [this] {
        m_player->toggle();
        // The click toggled the check state itself; the player's state decides it.
        onStateChanged();
    });
    onStateChanged();
}

void ToggleButton::onStateChanged()
{
    // setChecked() does not emit clicked, so updating the button never toggles the player.
    setChecked(!m_player->isPaused());
    setIcon(isChecked() ? Glyphs::circlePause() : Glyphs::circleStart());
}

} // namespace media_player
