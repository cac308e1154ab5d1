/*
 * Edits three config sections of a profile through check boxes and slider blocks: audio
 * processing, VoIP streaming and audio streaming. buildControls() creates the controls, lays them
 * out and registers them for change tracking; load() fills them from the profile or the defaults,
 * and save() writes them back. adjustControls() derives the enabled states and value texts from
 * what the controls hold at that moment. The sliders for audio streaming are never visible, yet
 * they take part in all of this, so their values survive a load followed by a save.
 */
#include "impl/AudioStreamerOptionsPage.h"

#include "impl/Msg.h"
#include "impl/PageLayouts.h"

#include "config_sections/AudioProcessingConfig.h"
#include "config_sections/AudioStreamingConfig.h"
#include "config_sections/VoipStreamingConfig.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QVBoxLayout>

namespace options_dialog_impl {

namespace {

constexpr int kMaxSliderWidthInDip = 200;

// The three parts of a block are switched together, so that a caption or value never looks active
// beside a disabled slider.
void setBlockEnabled(const AudioStreamerOptionsPage::SliderBlock &block, bool enabled)
{
    block.caption->setEnabled(enabled);
    block.slider->setEnabled(enabled);
    block.value->setEnabled(enabled);
}

// The unit brings its own leading space: 20 with " ms" gives "20 ms". QLatin1String reads the
// bytes as Latin-1, so a unit outside that set would come out wrong.
QString withUnit(int value, const char *unit)
{
    return QString::number(value) + QLatin1String(unit);
}

} // namespace

AudioStreamerOptionsPage::AudioStreamerOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setTitle(Msg::audio_streamer());
    setIcon(Glyphs::soundWave());
    buildNowOrWhenShown();
}

// All controls have to exist before layoutControls() and watchForChange(), because both use the
// member pointers directly.
void AudioStreamerOptionsPage::buildControls()
{
    m_echoCancellation = new MCheckBox(Msg::echo_cancellation(), this);
    m_gainControl = new MCheckBox(Msg::automatic_gain_control(), this);
    m_maxGain = createSliderBlock(Msg::maximum_gain_in_decibels(), 0, 50);
    m_maxGainPerSecond = createSliderBlock(Msg::maximum_gain_per_second_in_decibels(), 1, 20);
    m_highPassFilter = new MCheckBox(Msg::high_pass_filter(), this);
    m_noiseSuppression = new MCheckBox(Msg::noise_suppression(), this);
    m_noiseSuppressionLevel =
        createSliderBlock(Msg::noise_suppression_level(), NoiseSuppressionLevel::Low, NoiseSuppressionLevel::VeryHigh);
    m_rnNoise = new MCheckBox(Msg::noise_suppression_with_neural_network(), this);
    m_modernStreamer = new MCheckBox(Msg::use_the_modern_version_of_the_audio_streamer(), this);
    m_silenceSuppression = new MCheckBox(Msg::silence_suppression_dtx(), this);
    m_voipPacketDuration =
        createSliderBlock(Msg::packet_duration(), AudioPacketDuration::LowLatency, AudioPacketDuration::UltraStability);
    m_voipQuality = createSliderBlock(Msg::quality(), AudioQualityLevel::Low, AudioQualityLevel::Ultra);
    // The captions are taken from the VoIP blocks, which therefore must be created before these
    // two.
    m_streamingPacketDuration = createSliderBlock(m_voipPacketDuration.caption->text(), AudioPacketDuration::LowLatency,
                                                  AudioPacketDuration::UltraStability);
    m_streamingQuality =
        createSliderBlock(m_voipQuality.caption->text(), AudioQualityLevel::Low, AudioQualityLevel::Ultra);
    m_rnNoiseInfo = new InfoButton(Msg::neural_network_help(), this);
    layoutControls();
    // Each control that save() reads belongs in this list, the hidden sliders included; a new
    // option has to be added here as well as in load() and save().
    watchForChange({m_echoCancellation, m_gainControl, m_maxGain.slider, m_maxGainPerSecond.slider, m_highPassFilter,
                    m_noiseSuppression, m_noiseSuppressionLevel.slider, m_rnNoise, m_modernStreamer,
                    m_silenceSuppression, m_voipPacketDuration.slider, m_voipQuality.slider,
                    m_streamingPacketDuration.slider, m_streamingQuality.slider});
}

// Returns the block by value: the struct only carries pointers, while the widgets themselves are
// children of the page and are destroyed with it. The value label starts empty and gets its text
// in adjustControls().
AudioStreamerOptionsPage::SliderBlock AudioStreamerOptionsPage::createSliderBlock(const QString &caption, int minimum,
                                                                                  int maximum)
{
    SliderBlock block;
    block.caption = new MLabel(caption, this);
    block.slider = new QSlider(Qt::Horizontal, this);
    // The range also limits what load() can show, as QSlider clamps values set from code. A stored
    // maximum gain of 60 would appear as 50 in the 0 to 50 slider, and the next save() would store
    // 50.
    block.slider->setRange(minimum, maximum);
    // Qt's default page step is 10, which would cross half of the 1 to 20 range with one click in
    // the groove; 1 makes each value reachable that way.
    block.slider->setPageStep(1);
    block.slider->setMaximumWidth(DpiInfo(this).dipToLogicalX(kMaxSliderWidthInDip));
    block.value = new MLabel(this);
    return block;
}

// The returned column has no parent yet, so the caller must add it to a layout, which then takes
// ownership. The left margin of 24 is scaled for the caption's display.
QVBoxLayout *AudioStreamerOptionsPage::createFrom(MLabel *caption, QSlider *slider, MLabel *valueLabel)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(DpiInfo(caption).dipToLogicalX(24), 0, 0, 0);
    column->addWidget(caption);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(slider);
    row->addWidget(valueLabel);
    column->addLayout(row);
    return column;
}

void AudioStreamerOptionsPage::layoutControls()
{
    const DpiInfo dpi(this);
    QVBoxLayout *page = createPageLayout(this, 12);
    // Stacks one or more blocks in a column without margins of its own. It takes pointers to the
    // member blocks and can do without capturing `this`, because createFrom() is static.
    const auto blocks = [](std::initializer_list<const SliderBlock *> list) {
        auto *column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        for (const SliderBlock *block : list)
            column->addLayout(createFrom(block->caption, block->slider, block->value));
        return column;
    };

    auto *processingGroup = new MGroupBox(Msg::audio_processing(), this);
    QVBoxLayout *processing = createGroupLayout(processingGroup, 12);
    processing->setSpacing(dpi.dipToLogicalY(10));
    processing->addWidget(m_echoCancellation);
    processing->addWidget(m_gainControl);
    processing->addLayout(blocks({&m_maxGain, &m_maxGainPerSecond}));
    processing->addWidget(m_highPassFilter);
    processing->addWidget(m_noiseSuppression);
    processing->addLayout(blocks({&m_noiseSuppressionLevel}));
    auto *rnNoiseRow = new QHBoxLayout;
    rnNoiseRow->setContentsMargins(0, 0, 0, 0);
    rnNoiseRow->addWidget(m_rnNoise);
    // The stretch takes the spare width, which keeps the info button at the far end of the row
    // instead of next to the check box.
    rnNoiseRow->addStretch();
    rnNoiseRow->addWidget(m_rnNoiseInfo);
    processing->addLayout(rnNoiseRow);
    page->addWidget(processingGroup);

    auto *voipGroup = new MGroupBox(Msg::voip_streaming(), this);
    QVBoxLayout *voip = createGroupLayout(voipGroup, 12);
    voip->setSpacing(dpi.dipToLogicalY(8));
    voip->addWidget(m_modernStreamer);
    voip->addLayout(blocks({&m_voipPacketDuration}));
    voip->addLayout(blocks({&m_voipQuality}));
    // Logical pixels on purpose: the indent lines the box up under the one above.
    m_silenceSuppression->setContentsMargins(22, 0, 0, 0);
    voip->addWidget(m_silenceSuppression);
    page->addWidget(voipGroup);
    // Spare height collects below the groups, so they stay together at the top when the window
    // grows.
    page->addStretch();

    // The audio-streaming values only travel through load and save.
    for (const SliderBlock *hidden : {&m_streamingPacketDuration, &m_streamingQuality}) {
        // These widgets are children of the page but are in no layout, so without hiding them they
        // would show up unplaced in the page's corner along with it.
        hidden->caption->hide();
        hidden->slider->hide();
        hidden->value->hide();
    }
}

// Only enabled states and label texts change here, never a checked state or a slider value, so
// running it repeatedly gives the same result. Disabled controls keep their values, and save()
// still stores them.
void AudioStreamerOptionsPage::adjustControls()
{
    const bool gain = m_gainControl->isChecked();
    // Both gain limits depend on automatic gain control, so they follow its check box.
    setBlockEnabled(m_maxGain, gain);
    setBlockEnabled(m_maxGainPerSecond, gain);
    m_maxGain.value->setText(withUnit(m_maxGain.slider->value(), " dB"));
    m_maxGainPerSecond.value->setText(withUnit(m_maxGainPerSecond.slider->value(), " dB"));

    setBlockEnabled(m_noiseSuppressionLevel, m_noiseSuppression->isChecked());
    // The slider holds the level as a number; fromInt() turns it back into the level whose name is
    // displayed.
    m_noiseSuppressionLevel.value->setText(NoiseSuppressionLevel::fromInt(m_noiseSuppressionLevel.slider->value()).name());

    // This one check box governs all the other VoIP controls: silence suppression, packet duration
    // and quality.
    const bool modern = m_modernStreamer->isChecked();
    m_silenceSuppression->setEnabled(modern);
    setBlockEnabled(m_voipPacketDuration, modern);
    setBlockEnabled(m_voipQuality, modern);
    m_voipPacketDuration.value->setText(
        withUnit(AudioPacketDuration::fromInt(m_voipPacketDuration.slider->value()).toMilliseconds(), " ms"));
    // The bitrate is divided down to whole kbps and any fraction is dropped: 24500 would read "24
    // kbps". Only the label is affected, since save() stores the quality level and not the
    // bitrate.
    m_voipQuality.value->setText(
        withUnit(AudioQualityLevel::fromInt(m_voipQuality.slider->value()).toVoipBitrate() / 1000, " kbps"));

    // These labels are hidden, but they are kept in step with their sliders just like the visible
    // ones.
    m_streamingPacketDuration.value->setText(
        withUnit(AudioPacketDuration::fromInt(m_streamingPacketDuration.slider->value()).toMilliseconds(), " ms"));
    m_streamingQuality.value->setText(withUnit(
        AudioQualityLevel::fromInt(m_streamingQuality.slider->value()).toAudioStreamingBitrate() / 1000, " kbps"));
}

// Replaces the state of every control, the hidden sliders too, from one source: either all three
// sections come from the defaults or all three come from the profile.
void AudioStreamerOptionsPage::load(bool fromDefaults)
{
    // Defaults need no profile. Without one, an ordinary load leaves the controls as they are.
    if (!fromDefaults && !profile())
        return;
    const AudioProcessingConfig &processing =
        fromDefaults ? AudioProcessingConfig::getDefault() : AudioProcessingConfig::getFrom(profile());
    const VoipStreamingConfig &voip =
        fromDefaults ? VoipStreamingConfig::getDefault() : VoipStreamingConfig::getFrom(profile());
    const AudioStreamingConfig &streaming =
        fromDefaults ? AudioStreamingConfig::getDefault() : AudioStreamingConfig::getFrom(profile());
    m_echoCancellation->setChecked(processing.isEchoCancellerEnabled());
    m_gainControl->setChecked(processing.isGainControllerEnabled());
    // Set whether or not gain control is on, so the limits are already in place when the user
    // ticks the box.
    m_maxGain.slider->setValue(processing.maxGainDb());
    m_maxGainPerSecond.slider->setValue(processing.maxGainDbPerSecond());
    m_highPassFilter->setChecked(processing.isHighPassFilterEnabled());
    m_noiseSuppression->setChecked(processing.isNoiseSuppressionEnabled());
    m_noiseSuppressionLevel.slider->setValue(processing.noiseSuppressionLevel().value());
    m_rnNoise->setChecked(processing.isRnNoiseProcessorEnabled());
    m_modernStreamer->setChecked(voip.isModernStreamerEnabled());
    m_silenceSuppression->setChecked(voip.isSilenceSuppressionEnabled());
    m_voipPacketDuration.slider->setValue(voip.audioPacketDuration().value());
    m_voipQuality.slider->setValue(voip.audioQualityLevel().value());
    m_streamingPacketDuration.slider->setValue(streaming.audioPacketDuration().value());
    m_streamingQuality.slider->setValue(streaming.audioQualityLevel().value());
}

void AudioStreamerOptionsPage::save()
{
    Profile *owner = profile();
    if (!owner)
        return;
    // The stored section is copied and then changed, so settings in it that have no control on
    // this page keep their values. The two sections below are handled the same way.
    AudioProcessingConfig processing = AudioProcessingConfig::getFrom(owner);
    processing.setEchoCancellerEnabled(m_echoCancellation->isChecked());
    processing.setGainControllerEnabled(m_gainControl->isChecked());
    processing.setMaxGainDb(m_maxGain.slider->value());
    processing.setMaxGainDbPerSecond(m_maxGainPerSecond.slider->value());
    processing.setHighPassFilterEnabled(m_highPassFilter->isChecked());
    processing.setNoiseSuppressionEnabled(m_noiseSuppression->isChecked());
    // The counterpart of value() in load(): the slider position is converted back to a level
    // before it is stored.
    processing.setNoiseSuppressionLevel(NoiseSuppressionLevel::fromInt(m_noiseSuppressionLevel.slider->value()));
    processing.setRnNoiseProcessorEnabled(m_rnNoise->isChecked());
    processing.saveTo(owner);

    VoipStreamingConfig voip = VoipStreamingConfig::getFrom(owner);
    voip.setModernStreamerEnabled(m_modernStreamer->isChecked());
    voip.setSilenceSuppressionEnabled(m_silenceSuppression->isChecked());
    voip.setAudioPacketDuration(AudioPacketDuration::fromInt(m_voipPacketDuration.slider->value()));
    voip.setAudioQualityLevel(AudioQualityLevel::fromInt(m_voipQuality.slider->value()));
    voip.saveTo(owner);

    // The user cannot move these sliders, so what is written is what the last load() put there.
    // After loading the defaults, saving therefore resets the audio-streaming values as well.
    AudioStreamingConfig streaming = AudioStreamingConfig::getFrom(owner);
    streaming.setAudioPacketDuration(AudioPacketDuration::fromInt(m_streamingPacketDuration.slider->value()));
    streaming.setAudioQualityLevel(AudioQualityLevel::fromInt(m_streamingQuality.slider->value()));
    streaming.saveTo(owner);
}

} // namespace options_dialog_impl
