/*
 * Creates the microphone and speaker and keeps them in step with the device options and the
 * listening and talking switches. Setters store the new values first, then rebuild what changed
 * and let applySummary decide what exists and runs. The pipeline is not owned and must outlive the
 * speaker, which pulls its audio from it.
 */
#include "impl/AudioSet.h"

#include "audio_devices/AudioInput.h"
#include "audio_devices/AudioOutput.h"
#include "impl/FarEndFrameSource.h"

using av_media_kit::AudioFrameFormat;

namespace voip_handler_impl {

AudioSet::AudioSet(const AudioDevicesOptions &audioDevicesOptions, const VoipIntercomSummary &voipIntercomSummary,
                   AudioPipeline *audioPipeline, QObject *parent)
    : QObject(parent)
    , m_audioDevicesOptions(audioDevicesOptions)
    , m_voipIntercomSummary(voipIntercomSummary)
    , m_audioPipeline(audioPipeline)
{
    // The speaker is created even when listening is off; applySummary, called last, then deletes
    // it again.
    createOutput();
    createInput();
    applyVolumes();
    applySummary();
}

void AudioSet::createOutput()
{
    // The old speaker goes first, so two never exist side by side.
    deleteOutput();
    auto *source = new FarEndFrameSource(m_audioPipeline);
    connect(source, &FarEndFrameSource::nearEndSpeakerAudioFrameAvailable, this,
            &AudioSet::nearEndSpeakerAudioFrameAvailable);
    m_audioOutput = AudioOutput::createFrom(audio_kit::Mode::Voip, m_audioDevicesOptions.m_audioOutputDevice, source, this);
    m_audioOutput->setVolume(m_audioDevicesOptions.m_audioOutputVolume);
}

void AudioSet::deleteOutput()
{
    delete m_audioOutput;
    m_audioOutput = nullptr;
}

void AudioSet::createInput()
{
    delete m_audioInput;
    m_audioInput = AudioInput::createFrom(m_audioDevicesOptions.m_audioInputDevice, this);
    m_audioInput->setAudioFrameFormat(AudioFrameFormat(AudioFrameFormat::Int16, 48000, 1));
    connect(m_audioInput, &AudioInput::audioFrameReady, this, &AudioSet::nearEndMicrophoneAudioFrameAvailable);
}

void AudioSet::applyVolumes()
{
    // There is no speaker while listening is off; createOutput sets the volume itself when one
    // returns.
    if (m_audioOutput)
        m_audioOutput->setVolume(m_audioDevicesOptions.m_audioOutputVolume);
    if (m_audioInput)
        m_audioInput->setVolume(m_audioDevicesOptions.m_audioInputVolume);
}

void AudioSet::applySummary()
{
    if (m_voipIntercomSummary.isListeningEnabled()) {
        if (!m_audioOutput)
            createOutput();
        // Also reached when only talking changed, so start may be called on a speaker that was
        // started before.
        m_audioOutput->start();
    } else {
        deleteOutput();
    }
    if (m_audioInput) {
        if (m_voipIntercomSummary.isTalkingEnabled())
            m_audioInput->start();
        else
            m_audioInput->pause();
    }
}

void AudioSet::setAudioDevicesOptions(const AudioDevicesOptions &audioDevicesOptions)
{
    if (audioDevicesOptions == m_audioDevicesOptions)
        return;
    // Both comparisons need the old options, while createOutput and createInput read the new ones,
    // so the assignment sits between them.
    const bool outputChanged = audioDevicesOptions.m_audioOutputDevice != m_audioDevicesOptions.m_audioOutputDevice;
    const bool inputChanged = audioDevicesOptions.m_audioInputDevice != m_audioDevicesOptions.m_audioInputDevice;
    m_audioDevicesOptions = audioDevicesOptions;
    if (outputChanged)
        createOutput();
    if (inputChanged)
        createInput();
    applyVolumes();
    // A replaced device has not been started yet, and a speaker created while listening is off has
    // to go again.
    if (outputChanged || inputChanged)
        applySummary();
}

void AudioSet::setVoipIntercomSummary(const VoipIntercomSummary &voipIntercomSummary)
{
    if (voipIntercomSummary == m_voipIntercomSummary)
        return;
    m_voipIntercomSummary = voipIntercomSummary;
    applySummary();
}

qint64 AudioSet::outputLatencyInMilliseconds() const
{
    return m_audioOutput ? m_audioOutput->outputLatencyInMilliseconds() : 0;
}

} // namespace voip_handler_impl
