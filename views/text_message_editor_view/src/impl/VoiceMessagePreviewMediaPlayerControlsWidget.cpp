/*
 * Lays out the player controls of the voice message preview in one row. Each control is given the
 * same player and works with it directly; the only link made here is from the slider to the time
 * label.
 */
#include "impl/VoiceMessagePreviewMediaPlayerControlsWidget.h"

#include "MediaPlayer.h"
#include "PlayProgressSlider.h"
#include "PlayTimeLabel.h"
#include "ToggleButton.h"
#include "VolumeControl.h"
#include "dpi/DpiInfo.h"
#include "impl/VoiceMessagePreviewButtonsStyle.h"
#include "typography/FontUtil.h"

#include <QHBoxLayout>

namespace text_message_editor_view_impl {

// No parent is passed to QWidget, so whoever asked for the controls has to place them in a widget
// or delete them.
VoiceMessagePreviewMediaPlayerControlsWidget::VoiceMessagePreviewMediaPlayerControlsWidget(MediaPlayer *player)
    : m_player(player)
    , m_toggleButton(new media_player::ToggleButton(player, this))
    , m_volumeControl(new media_player::VolumeControl(player, this))
    , m_progressSlider(new media_player::PlayProgressSlider(player, this))
    , m_timeLabel(new media_player::PlayTimeLabel(player, this))
{
    m_toggleButton->setStyle(VoiceMessagePreviewButtonsStyle::global());
    m_volumeControl->setMuteButtonStyle(VoiceMessagePreviewButtonsStyle::global());
    m_volumeControl->show();
    // Together with the expanding policy this lets the slider give way first: it can shrink to
    // nothing in a narrow composer and takes the spare width in a wide one.
    m_progressSlider->setMinimumWidth(0);
    m_progressSlider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FontUtil::stepFontSize(-1, m_timeLabel);
    // The label follows the slider's value, so it changes with any move of the slider, whether by
    // playback or by hand.
    connect(m_progressSlider, &QSlider::valueChanged, m_timeLabel, &media_player::PlayTimeLabel::setPlayTime);

    const DpiInfo dpi(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toggleButton);
    layout->addSpacing(dpi.dipToLogicalX(6));
    layout->addWidget(m_volumeControl);
    layout->addSpacing(dpi.dipToLogicalX(4));
    // The only item with a stretch factor, so extra width goes to the slider.
    layout->addWidget(m_progressSlider, 1);
    layout->addSpacing(dpi.dipToLogicalX(6));
    layout->addWidget(m_timeLabel, 0, Qt::AlignVCenter);
}

} // namespace text_message_editor_view_impl
