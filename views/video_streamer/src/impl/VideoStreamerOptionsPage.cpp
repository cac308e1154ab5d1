/*
 * Turns the streamer settings of a profile into controls and back. The constructor has the
 * controls built at once or when the page is shown; building creates them, lays them out and then
 * connects them. load() copies a VideoStreamerConfig into the controls, and save() writes them
 * into the profile's section. adjustControls() works from the controls and not from the stored
 * section, so the texts also describe edits that are not saved yet.
 */
#include "impl/VideoStreamerOptionsPage.h"

#include "VideoEncoderConfig.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/Utils.h"
#include "impl/VideoCodecLabel.h"
#include "impl/VideoStreamerConfig.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QSlider>

namespace video_streamer_impl {

VideoStreamerOptionsPage::VideoStreamerOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setAutoSavePolicy(AutoSaveNever);
    setTitle(Msg::video_streamer());
    setIcon(Glyphs::streaming());
    buildNowOrWhenShown();
}

void VideoStreamerOptionsPage::buildControls()
{
    m_useNewStreamerCheckBox = new MCheckBox(this);
    m_codecLabel = new VideoCodecLabel(this);
    m_frameRateLabel = new MLabel(this);
    m_frameRateSlider = new QSlider(Qt::Horizontal, this);
    m_frameSizeLabel = new MLabel(this);
    m_frameSizeSlider = new QSlider(Qt::Horizontal, this);
    m_bitrateLabel = new MLabel(this);
    m_useNewStreamerCheckBox->setText(Msg::use_experimental_streamer());
    // The ranges match those the config accessors hold values to. A frame size number n stands for
    // 30n x 20n pixels, so 1 gives 30x20, 12 gives 360x240 and 30 gives 900x600.
    m_frameRateSlider->setRange(1, 60);
    m_frameSizeSlider->setRange(1, 30);
    // Both steps use the control pointers, which are null until the lines above have run.
    layoutControls();
    connectControls();
}

void VideoStreamerOptionsPage::layoutControls()
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_useNewStreamerCheckBox);
    layout->addSpacing(dpi.dipToLogicalY(20));
    auto *codecRow = new QHBoxLayout();
    codecRow->setContentsMargins(0, 0, 0, 0);
    auto *codecCaption = new MLabel(Msg::use_codec(), this);
    codecCaption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    codecRow->addWidget(codecCaption, 0, Qt::AlignVCenter);
    codecRow->addWidget(m_codecLabel, 0, Qt::AlignVCenter);
    codecRow->addStretch(1);
    layout->addLayout(codecRow);
    layout->addSpacing(dpi.dipToLogicalY(20));
    layout->addWidget(m_frameRateLabel);
    layout->addWidget(m_frameRateSlider);
    layout->addSpacing(dpi.dipToLogicalY(20));
    layout->addWidget(m_frameSizeLabel);
    layout->addWidget(m_frameSizeSlider);
    layout->addSpacing(dpi.dipToLogicalY(15));
    layout->addWidget(m_bitrateLabel);
    layout->addStretch(1);
}

void VideoStreamerOptionsPage::connectControls()
{
    watchForChange({m_useNewStreamerCheckBox, m_frameRateSlider, m_frameSizeSlider});
    // The codec label is not in the list above and reports through its own signal; without this
    // connection a newly picked codec would not count as a change.
    connect(m_codecLabel, &VideoCodecLabel::videoCodecChanged, this, &OptionsPage::onOptionChanged);
}

void VideoStreamerOptionsPage::load(bool fromDefaults)
{
    const VideoStreamerConfig &config =
        fromDefaults ? VideoStreamerConfig::getDefault() : VideoStreamerConfig::getFrom(profile());
    m_useNewStreamerCheckBox->setChecked(config.isUseNewVideoStreamer());
    m_codecLabel->setVideoCodec(config.videoCodingFormat());
    m_frameRateSlider->setValue(config.videoFramesPerSecond());
    m_frameSizeSlider->setValue(config.videoFrameSizeNumber());
}

void VideoStreamerOptionsPage::save()
{
    // Works on a copy of the stored section, which reaches the profile with saveTo(). Disabled
    // controls are written too, so clearing the check box does not lose the codec, rate and size.
    VideoStreamerConfig config = VideoStreamerConfig::getFrom(profile());
    config.setUseNewVideoStreamer(m_useNewStreamerCheckBox->isChecked());
    config.setVideoCodingFormat(m_codecLabel->videoCodec());
    config.setVideoFramesPerSecond(m_frameRateSlider->value());
    config.setVideoFrameSizeNumber(m_frameSizeSlider->value());
    config.saveTo(profile());
}

void VideoStreamerOptionsPage::adjustControls()
{
    // The check box itself stays out of the loop; disabled along with the rest, it could not be
    // set again.
    const bool enabled = m_useNewStreamerCheckBox->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{m_codecLabel, m_frameRateLabel, m_frameRateSlider,
                                                             m_frameSizeLabel, m_frameSizeSlider, m_bitrateLabel})
        control->setEnabled(enabled);
    const int fps = m_frameRateSlider->value();
    const QSize size = VideoStreamerConfig::videoFrameSizeNumberToSize(m_frameSizeSlider->value());
    m_frameRateLabel->setText(Msg::frame_rate().arg(fps));
    m_frameSizeLabel->setText(Msg::resolution().arg(size.width()).arg(size.height()));
    // For H264 at 30 frames per second and 360x240 this gives 33; the smallest size at 1 frame per
    // second gives 0.
    const qint64 bitrate = av_media_kit::VideoEncoderConfig::averageBitRateHint(
        Utils::toCodecType(m_codecLabel->videoCodec()), fps, size, av_media_kit::VideoEncoderConfig::Low);
    m_bitrateLabel->setText(Msg::estimated_bitrate() + QStringLiteral(" ≈ %1 KB/s").arg(bitrate));
}

} // namespace video_streamer_impl
