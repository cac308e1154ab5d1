/*
 * Keeps a slider and the player's position in step, with one slider unit per millisecond. Position
 * signals move the handle, while a press and release by the user drive the player.
 */
#include "PlayProgressSlider.h"

#include "MediaPlayer.h"
#include "dpi/DpiInfo.h"

#include <limits>

namespace media_player {

namespace {

// QSlider works in int, so longer times stop at 2147483647 ms, about 24.8 days, and negative ones
// become 0.
int toSliderValue(qint64 ms)
{
    return int(qBound(qint64(0), ms, qint64(std::numeric_limits<int>::max())));
}

} // namespace

PlayProgressSlider::PlayProgressSlider(MediaPlayer *player, QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
    , m_player(player)
{
    // The duration is read only here, so the slider must be created after the media is probed.
    setRange(0, toSliderValue(m_player->mediaInfo().durationInMilliseconds()));
    setAttribute(Qt::WA_MacMiniSize);
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(DpiInfo(this).dipToLogicalX(100));
    connect(m_player, &MediaPlayer::positionChanged, this, &PlayProgressSlider::onPositionChanged);
    connect(this, &QSlider::sliderPressed, this, &PlayProgressSlider::onSliderPressed);
    connect(this, &QSlider::sliderReleased, this, &PlayProgressSlider::onSliderReleased);
    onPositionChanged();
}

QSize PlayProgressSlider::sizeHint() const
{
    return QSize(DpiInfo(this).dipToLogicalX(480), QSlider::sizeHint().height());
}

void PlayProgressSlider::onPositionChanged()
{
    // The handle stays where the user holds it.
    if (!isSliderDown())
        setValue(toSliderValue(m_player->position()));
}

void PlayProgressSlider::onSliderPressed()
{
    // Has to be read before pause(), which would make the answer true every time.
    m_wasPaused = m_player->isPaused();
    m_player->pause();
}

void PlayProgressSlider::onSliderReleased()
{
    // Seeks first, so that playback resumes from the chosen place.
    m_player->setPosition(value());
    if (m_wasPaused)
        m_player->pause();
    else
        m_player->play();
}

} // namespace media_player
