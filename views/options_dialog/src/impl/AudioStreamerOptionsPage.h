#pragma once

#include "OptionsPage.h"

class InfoButton;
class MCheckBox;
class MLabel;
class QSlider;
class QVBoxLayout;

namespace options_dialog_impl {

// How the profile's voice engine treats captured audio and streams voice: the
// "audio-processing" and "voip-streaming" sections, and, on hidden controls carried
// through load and save, the "audio-streaming" section of screen sharing.
class AudioStreamerOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    // A slider with its caption above and its value label beside it.
    struct SliderBlock
    {
        MLabel *caption = nullptr;
        QSlider *slider = nullptr;
        MLabel *value = nullptr;
    };

    explicit AudioStreamerOptionsPage(OptionsWidget *optionsWidget);

    // A new column of one slider block, indented under the check box above it.
    static QVBoxLayout *createFrom(MLabel *caption, QSlider *slider, MLabel *valueLabel);

    void adjustControls() override;
    void load(bool fromDefaults) override;
    void save() override;

    MCheckBox *echoCancellationBox() const { return m_echoCancellation; }
    MCheckBox *gainControlBox() const { return m_gainControl; }
    const SliderBlock &maxGain() const { return m_maxGain; }
    const SliderBlock &maxGainPerSecond() const { return m_maxGainPerSecond; }
    MCheckBox *highPassFilterBox() const { return m_highPassFilter; }
    MCheckBox *noiseSuppressionBox() const { return m_noiseSuppression; }
    const SliderBlock &noiseSuppressionLevel() const { return m_noiseSuppressionLevel; }
    MCheckBox *rnNoiseBox() const { return m_rnNoise; }
    MCheckBox *modernStreamerBox() const { return m_modernStreamer; }
    MCheckBox *silenceSuppressionBox() const { return m_silenceSuppression; }
    const SliderBlock &voipPacketDuration() const { return m_voipPacketDuration; }
    const SliderBlock &voipQuality() const { return m_voipQuality; }
    const SliderBlock &streamingPacketDuration() const { return m_streamingPacketDuration; }
    const SliderBlock &streamingQuality() const { return m_streamingQuality; }
    InfoButton *rnNoiseInfoButton() const { return m_rnNoiseInfo; }

private:
    void buildControls() override;
    SliderBlock createSliderBlock(const QString &caption, int minimum, int maximum);
    void layoutControls();

    MCheckBox *m_echoCancellation = nullptr;
    MCheckBox *m_gainControl = nullptr;
    SliderBlock m_maxGain;
    SliderBlock m_maxGainPerSecond;
    MCheckBox *m_highPassFilter = nullptr;
    MCheckBox *m_noiseSuppression = nullptr;
    SliderBlock m_noiseSuppressionLevel;
    MCheckBox *m_rnNoise = nullptr;
    MCheckBox *m_modernStreamer = nullptr;
    MCheckBox *m_silenceSuppression = nullptr;
    SliderBlock m_voipPacketDuration;
    SliderBlock m_voipQuality;
    SliderBlock m_streamingPacketDuration;
    SliderBlock m_streamingQuality;
    InfoButton *m_rnNoiseInfo = nullptr;
};

} // namespace options_dialog_impl
