#pragma once

#include "AudioDevicesOptions.h"
#include "AudioFrame.h"
#include "VoipIntercomSummary.h"

#include <QObject>

class AudioInput;
class AudioOutput;

namespace voip_handler_impl {

class AudioPipeline;

// The voice engine's microphone and speaker. The speaker exists only while listening
// is on and plays the pipeline's far-end mix; the microphone exists from the start and
// runs only while talking is on.
class AudioSet : public QObject
{
    Q_OBJECT

public:
    AudioSet(const AudioDevicesOptions &audioDevicesOptions, const VoipIntercomSummary &voipIntercomSummary,
             AudioPipeline *audioPipeline, QObject *parent = nullptr);

    void setAudioDevicesOptions(const AudioDevicesOptions &audioDevicesOptions);
    void setVoipIntercomSummary(const VoipIntercomSummary &voipIntercomSummary);

    AudioInput *audioInput() const { return m_audioInput; }
    AudioOutput *audioOutput() const { return m_audioOutput; }
    // How long a frame pulled now takes to be heard; 0 without a speaker.
    qint64 outputLatencyInMilliseconds() const;

signals:
    void nearEndMicrophoneAudioFrameAvailable(const av_media_kit::AudioFrame &frame);
    void nearEndSpeakerAudioFrameAvailable(const av_media_kit::AudioFrame &frame);

private:
    void createOutput();
    void deleteOutput();
    void createInput();
    void applyVolumes();
    void applySummary();

    AudioDevicesOptions m_audioDevicesOptions;
    VoipIntercomSummary m_voipIntercomSummary;
    AudioPipeline *m_audioPipeline;
    AudioOutput *m_audioOutput = nullptr;
    AudioInput *m_audioInput = nullptr;
};

} // namespace voip_handler_impl
