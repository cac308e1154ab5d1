/*
 * Builds the two rows of controls that a tile shows inside its media player. Each playback control
 * is handed the player and works with it directly, so this class only creates, styles and arranges
 * them. The one link made here runs from the progress slider to the time label.
 */
#include "impl/AttachmentAudioViewMediaPlayerControlsWidget.h"

#include "MediaPlayer.h"
#include "PlayProgressSlider.h"
#include "PlayTimeLabel.h"
#include "ToggleButton.h"
#include "VolumeControl.h"
#include "dpi/DpiInfo.h"
#include "impl/AttachmentNameLabel.h"
#include "impl/CustomButtonStyle.h"
#include "typography/FontUtil.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace attachment_widget_impl {

AttachmentAudioViewMediaPlayerControlsWidget::AttachmentAudioViewMediaPlayerControlsWidget(MediaPlayer *player,
                                                                                           qint64 attachmentId,
                                                                                           ViewContext *viewContext)
    : QWidget(player)
    , m_nameLabel(new AttachmentNameLabel(attachmentId, viewContext, this))
    , m_toggleButton(new media_player::ToggleButton(player, this))
    , m_volumeControl(new media_player::VolumeControl(player, this))
    , m_progressSlider(new media_player::PlayProgressSlider(player, this))
    , m_timeLabel(new media_player::PlayTimeLabel(player, this))
{
    // Otherwise a click on the name would run AttachmentDownloadHelper, which opens the file or
    // downloads it again, while this tile is there to play it.
    m_nameLabel->setClicksEnabled(false);
    FontUtil::stepFontSize(-1, m_nameLabel);
    // QWidget::setStyle does not take ownership, so the shared style outlives the button.
    m_toggleButton->setStyle(CustomButtonStyle::global());
    m_volumeControl->setMuteButtonStyle(CustomButtonStyle::global());
    m_volumeControl->show();
    m_timeLabel->setTextContrastLevel(2);
    FontUtil::stepFontSize(-1, m_timeLabel);
    // The label follows the slider's value, not the player, so it also changes when the user moves
    // the slider.
    connect(m_progressSlider, &QSlider::valueChanged, m_timeLabel, &media_player::PlayTimeLabel::setPlayTime);

    const DpiInfo dpi(this);
    auto *top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(dpi.dipToLogicalX(8));
    top->addWidget(m_nameLabel);
    top->addStretch();
    top->addWidget(m_timeLabel);

    auto *bottom = new QHBoxLayout();
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(m_toggleButton);
    bottom->addSpacing(dpi.dipToLogicalX(8));
    bottom->addWidget(m_volumeControl);
    bottom->addSpacing(dpi.dipToLogicalX(4));
    // The stretch factor of 1 gives the slider all the width that the fixed spacings, the button
    // and the volume control leave.
    bottom->addWidget(m_progressSlider, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(6, 2, 6, 6));
    layout->setSpacing(dpi.dipToLogicalY(4));
    layout->addLayout(top);
    layout->addLayout(bottom);
}

} // namespace attachment_widget_impl
