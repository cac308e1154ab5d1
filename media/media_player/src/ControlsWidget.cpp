/*
 * Builds the bar from five child widgets, each of which is handed the player directly. The one
 * link made between them here runs from the slider to the time label, and a separate layout object
 * receives them all for placing.
 */
#include "ControlsWidget.h"

#include "MediaNameLabel.h"
#include "MediaPlayer.h"
#include "PlayProgressSlider.h"
#include "PlayTimeLabel.h"
#include "ToggleButton.h"
#include "VolumeControl.h"
#include "impl/MediaPlayerControlsWidgetLayout.h"
#include "palette/MPalette.h"

#include <QPainter>

namespace media_player {

ControlsWidget::ControlsWidget(MediaPlayer *player)
    : QWidget(player)
    , m_toggleButton(new ToggleButton(player, this))
    , m_volumeControl(new VolumeControl(player, this))
    , m_nameLabel(new MediaNameLabel(player, this))
    , m_progressSlider(new PlayProgressSlider(player, this))
    , m_timeLabel(new PlayTimeLabel(player, this))
{
    m_volumeControl->show();
    m_nameLabel->setTextElidingEnabled(true);
    m_nameLabel->setTextColor(Qt::white);
    m_timeLabel->setTextColor(Qt::white);
    // The label follows the slider and not the player, so it shows the time under the handle
    // during a drag as well as during playback.
    connect(m_progressSlider, &QSlider::valueChanged, m_timeLabel, &PlayTimeLabel::setPlayTime);
    new media_player_impl::MediaPlayerControlsWidgetLayout(m_toggleButton, m_volumeControl, m_progressSlider,
                                                           m_nameLabel, m_timeLabel, this);
}

void ControlsWidget::paintEvent(QPaintEvent *)
{
    QColor band = MPalette::global()->neutral2();
    // 128 of 255 is about half opacity.
    band.setAlpha(128);
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), band);
}

} // namespace media_player
