/*
 * Routes audio in both directions between the network, the devices and the processing module.
 * Captured frames are processed in place. Received packets go to one channel per SSRC, and each
 * pull for the speaker mixes those channels and passes the mix through the module before it is
 * returned. Channels are created on demand, registered with the mixer and kept until the pipeline
 * is destroyed.
 */
#include "impl/AudioPipeline.h"

#include "AudioProcessingModule.h"
#include "impl/AudioChannelSource.h"
#include "impl/AudioMixer.h"
#include "impl/AudioUtils.h"
#include "impl/RnNoiseProcessor.h"
#include "voip/OpusFrameEvent.h"

#include <webrtc/modules/interface/module_common_types.h>

#include <QDebug>

#include <chrono>

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace voip_handler_impl {

namespace {

qint64 steadyClockMs()
{
    // A steady clock does not jump when the system time is set, so differences between arrival
    // times stay meaningful.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void logFailure(const char *what, int error)
{
    qWarning().noquote() << QString::fromLatin1(what) + QString::number(error) + QStringLiteral(", description: ")
            + QString::fromLatin1(AudioUtils::webrtcAudioProcessingErrorToString(error));
}

} // namespace

AudioPipeline::AudioPipeline(const AudioProcessingOptions &options)
    : m_mixer(std::make_unique<AudioMixer>())
    , m_audioProcessing(std::make_unique<AudioProcessingModule>(options))
    , m_mixFrame(std::make_unique<webrtc::AudioFrame>())
{
    if (options.m_isRnNoiseProcessorEnabled)
        m_rnNoiseProcessor = new RnNoiseProcessor;
}

AudioPipeline::~AudioPipeline()
{
    for (AudioChannelSource *channel : std::as_const(m_channels)) {
        // The mixer holds plain pointers, so a channel leaves it before being deleted.
        m_mixer->RemoveSource(channel);
        delete channel;
    }
    m_mixer.reset();
    m_audioProcessing.reset();
    delete m_rnNoiseProcessor;
}

void AudioPipeline::setAudioProcessingOptions(const AudioProcessingOptions &options)
{
    m_audioProcessing->applyConfig(options);
    // A denoiser that already exists and is still wanted is kept rather than rebuilt.
    if (!options.m_isRnNoiseProcessorEnabled) {
        delete m_rnNoiseProcessor;
        m_rnNoiseProcessor = nullptr;
    } else if (!m_rnNoiseProcessor) {
        m_rnNoiseProcessor = new RnNoiseProcessor;
    }
}

void AudioPipeline::setStreamDelayMs(int delayMs)
{
    m_audioProcessing->setStreamDelayMs(delayMs);
}

void AudioPipeline::processNearEndAudioFrame(AudioFrame &frame)
{
    if (frame.m_isNull)
        return;
    // Other copies of this frame may share its buffer; they must keep the unprocessed samples.
    frame.m_data.detach();
    const int result = m_audioProcessing->processStream(&frame.m_data, frame.m_audioFrameFormat);
    // A failure is only logged: the frame goes on to the denoiser and the caller with what the
    // buffer then holds.
    if (result != 0)
        logFailure("Failure in ProcessStream, error: ", result);
    if (m_rnNoiseProcessor)
        m_rnNoiseProcessor->process(&frame.m_data, frame.m_audioFrameFormat);
    // The samples changed: a level taken before no longer holds.
    frame.m_volume = std::numeric_limits<double>::infinity();
}

void AudioPipeline::processFarEndAudioFrameEvent(const client_server_protocol::OpusFrameEvent &event, double *level)
{
    // Taken before a channel may have to be built, so that work does not count as network delay.
    const qint64 receiveTimeMs = steadyClockMs();
    // Gives null for an SSRC not seen before.
    AudioChannelSource *channel = m_channels.value(event.ssrc());
    if (!channel) {
        channel = new AudioChannelSource(event.ssrc());
        m_channels.insert(event.ssrc(), channel);
        m_mixer->AddSource(channel);
    }
    const OmbrixAudioFrame &frame = event.audioFrame();
    channel->handle(frame.encodedData(), frame.rtpSequenceNumber(), frame.rtpTimestamp(), receiveTimeMs);
    if (level)
        *level = channel->level();
}

AudioFrame AudioPipeline::nextFarEndAudioFrame()
{
    webrtc::AudioFrame &mix = *m_mixFrame;
    // Without a mix the processing module gets no reverse frame for these 10 ms.
    if (!m_mixer->Mix(2, &mix))
        return AudioFrame();
    const AudioFrameFormat format(AudioFrameFormat::Int16, mix.sample_rate_hz_, mix.num_channels_);
    // Copies the samples out of the reused mix frame: 480 stereo samples at 48000 Hz make 1920
    // bytes.
    QByteArray pcm(reinterpret_cast<const char *>(mix.data_), qsizetype(mix.samples_per_channel_) * format.bytesPerFrame());
    const int result = m_audioProcessing->processReverseStream(&pcm, format);
    if (result != 0)
        logFailure("Failure in ProcessReverseStream, error: ", result);
    return AudioFrame(format, pcm);
}

bool AudioPipeline::hasFarEndAudioFrame() const
{
    for (const AudioChannelSource *channel : m_channels) {
        if (channel->hasAudioFrame())
            return true;
    }
    return false;
}

} // namespace voip_handler_impl
