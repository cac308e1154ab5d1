#pragma once

#include "audio_devices/AudioFrameSource.h"

namespace audio_devices_test_kit_impl {

// A decaying two-partial test tone (about 509 Hz and 505 Hz), 16-bit mono at 48 kHz in
// 10 ms frames, about 1.73 s long. Reports the level of every frame it gives, and 0 when
// asked for more after the end.
class AudioOutputTesterFrameSource : public AudioFrameSource
{
    Q_OBJECT

public:
    static constexpr double StartAmplitude = 26213.6;
    static constexpr double DecayPerSample = 0.999933;
    static constexpr double PhaseStepPerSample = 0.0666667;
    static constexpr double SecondPartialGain = 0.2;
    static constexpr double SecondPartialRatio = 0.991;
    static constexpr double EndAmplitude = 100.0;

    AudioOutputTesterFrameSource();

    bool hasAudioFrame() const override;
    av_media_kit::AudioFrame nextAudioFrame() override;
    av_media_kit::AudioFrameFormat audioFrameFormat() const override;

public slots:
    // (Re)starts the tone at full amplitude.
    void start();
    void stop();
    void recalculateFinalSignalLevel();

signals:
    void invokeRecalculateFinalSignalLevel();
    void signalLevelChanged(double level);

private:
    void reconnectRecalculateFinalSignalLevel();

    double m_amplitude = 0.0;
    double m_phase = 0.0;
};

} // namespace audio_devices_test_kit_impl
