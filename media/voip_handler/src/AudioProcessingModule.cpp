#include "AudioProcessingModule.h"

#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

#include <QDebug>

#include <algorithm>
#include <cstring>

using av_media_kit::AudioFrameFormat;

namespace {

constexpr int SampleRate = 48000;
// The gain controller's target level below full scale, in dB: the headroom it leaves.
constexpr int HeadroomDb = 5;
constexpr int MaxCompressionGainDb = 90;

} // namespace

AudioProcessingModule::AudioProcessingModule(const AudioProcessingOptions &options)
    : m_block(std::make_unique<webrtc::AudioFrame>())
{
    webrtc::Config config;
    config.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    config.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    // The library's default is its analog-level controller, which hides the digital one
    // behind a facade that ignores the mode, target and gain settings.
    config.Set<webrtc::ExperimentalAgc>(new webrtc::ExperimentalAgc(false));
    m_audioProcessing.reset(webrtc::AudioProcessing::Create(config));

    webrtc::ProcessingConfig streams;
    streams.input_stream() = webrtc::StreamConfig(SampleRate, 1);
    streams.output_stream() = webrtc::StreamConfig(SampleRate, 1);
    streams.reverse_input_stream() = webrtc::StreamConfig(SampleRate, 2);
    streams.reverse_output_stream() = webrtc::StreamConfig(SampleRate, 2);
    const int initialized = m_audioProcessing->Initialize(streams);
    if (initialized != webrtc::AudioProcessing::kNoError)
        qWarning() << "Failed to initialize the audio processing module, error:" << initialized;

    m_audioProcessing->echo_cancellation()->enable_drift_compensation(false);
    // The gain controller takes a mode, a target level, a maximum gain and the limiter
    // (the analog level limits belong to the analog modes). Its rate of gain change, its
    // initial gain and a ceiling on the output noise are its own: the options' maximum
    // gain change per second has nowhere to go.
    m_audioProcessing->gain_control()->set_mode(webrtc::GainControl::kAdaptiveDigital);
    m_audioProcessing->gain_control()->set_target_level_dbfs(HeadroomDb);
    m_audioProcessing->gain_control()->enable_limiter(true);
    applyConfig(options);
}

AudioProcessingModule::~AudioProcessingModule() = default;

int AudioProcessingModule::clampedNoiseSuppressionLevel(int level)
{
    return std::clamp(level, 0, 3);
}

int AudioProcessingModule::clampedMaxGainDb(int maxGainDb)
{
    return std::clamp(maxGainDb, 0, MaxCompressionGainDb);
}

void AudioProcessingModule::applyConfig(const AudioProcessingOptions &options)
{
    webrtc::AudioProcessing *apm = m_audioProcessing.get();
    apm->high_pass_filter()->Enable(options.m_isHighPassFilterEnabled);
    apm->echo_cancellation()->Enable(options.m_isEchoCancellerEnabled);
    apm->noise_suppression()->set_level(
        webrtc::NoiseSuppression::Level(clampedNoiseSuppressionLevel(options.m_noiseSuppressionLevel)));
    apm->noise_suppression()->Enable(options.m_isNoiseSuppressionEnabled);
    apm->gain_control()->set_compression_gain_db(clampedMaxGainDb(options.m_maxGainDb));
    apm->gain_control()->Enable(options.m_isGainControllerEnabled);
}

void AudioProcessingModule::setStreamDelayMs(int delayMs)
{
    m_streamDelayMs = std::max(0, delayMs);
}

int AudioProcessingModule::processStream(QByteArray *pcm, const AudioFrameFormat &format)
{
    return process(pcm, format, false);
}

int AudioProcessingModule::processReverseStream(QByteArray *pcm, const AudioFrameFormat &format)
{
    return process(pcm, format, true);
}

int AudioProcessingModule::process(QByteArray *pcm, const AudioFrameFormat &format, bool isReverse)
{
    if (format.m_sampleFormat != AudioFrameFormat::Int16)
        return webrtc::AudioProcessing::kBadParameterError;
    if (format.m_sampleRate <= 0 || format.m_sampleRate % 100 != 0)
        return webrtc::AudioProcessing::kBadSampleRateError;
    if (format.m_channelCount < 1 || format.m_channelCount > 2)
        return webrtc::AudioProcessing::kBadNumberChannelsError;
    const size_t samplesPerChannel = size_t(format.m_sampleRate / 100);
    const size_t samples = samplesPerChannel * size_t(format.m_channelCount);
    if (samples > webrtc::AudioFrame::kMaxDataSizeSamples || pcm->size() != qsizetype(samples * 2))
        return webrtc::AudioProcessing::kBadDataLengthError;

    webrtc::AudioFrame &block = *m_block;
    block.samples_per_channel_ = samplesPerChannel;
    block.sample_rate_hz_ = format.m_sampleRate;
    block.num_channels_ = format.m_channelCount;
    block.interleaved_ = true;
    std::memcpy(block.data_, pcm->constData(), samples * 2);
    int result;
    if (isReverse) {
        result = m_audioProcessing->ProcessReverseStream(&block);
    } else {
        // The echo canceller refuses a capture block whose delay was not set just before.
        m_audioProcessing->set_stream_delay_ms(m_streamDelayMs);
        result = m_audioProcessing->ProcessStream(&block);
    }
    if (result == webrtc::AudioProcessing::kNoError)
        std::memcpy(pcm->data(), block.data_, samples * 2);
    return result;
}
