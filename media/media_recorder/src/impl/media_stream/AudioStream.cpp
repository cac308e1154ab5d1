/*
 * Feeds audio to the encoder in chunks of a fixed size. init runs on the encoding thread and opens
 * the encoder first, because the queue's target format and the chunk size are read back from the
 * opened context. processFrame puts each frame into the audio queue and encodes the whole chunks
 * it can take. finishEncoding empties the rest after that thread has ended, so the two do not
 * compete for the queue or the sample count.
 */
#include "impl/media_stream/AudioStream.h"

#include "AVCodecContextPtr.h"
#include "AVDictionaryPtr.h"
#include "AudioStreamConfig.h"
#include "impl/utils/AudioQueue.h"
#include "impl/utils/Utils.h"
#include "media_frame/AudioFrame.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace media_recorder::media_recorder_impl {

using av_media_kit::AudioFrameFormat;

namespace {

constexpr int MaximumQueuedFrames = 1000;

} // namespace

AudioStream::AudioStream(MediaRecorderImpl *recorder, const StreamConfig &config) : MediaStream(recorder, config) {}

AudioStream::~AudioStream()
{
    // Leaving this to the base destructor would be too late: m_audioQueue would be gone while the
    // thread could still use it.
    endThread(false);
}

const AudioStreamConfig *AudioStream::audioConfig() const
{
    return dynamic_cast<const AudioStreamConfig *>(m_config.get());
}

bool AudioStream::init()
{
    m_frameQueue.setMaximumSize(MaximumQueuedFrames);
    const AudioStreamConfig *config = audioConfig();
    if (!config) {
        qCritical() << "Invalid config type";
        return false;
    }
    const AVCodec *codec = avcodec_find_encoder(static_cast<AVCodecID>(config->codecId()));
    if (!codec) {
        qCritical() << "Audio codec" << config->codecId() << "was not found";
        return false;
    }
    m_codecContext = std::make_unique<ffmpeg_toolkit::AVCodecContextPtr>(codec);
    AVCodecContext *context = m_codecContext->get();
    if (!context)
        return false;
    const AudioFrameFormat output = config->outputFormat();
    // The config counts in thousands of bits, so 128 becomes 128000; widening first keeps the
    // product from overflowing an int.
    context->bit_rate = qint64(config->bitrate()) * 1000;
    context->sample_fmt = static_cast<AVSampleFormat>(Utils::toAvSampleFormat(output.m_sampleFormat));
    context->sample_rate = output.m_sampleRate;
    av_channel_layout_default(&context->ch_layout, output.m_channelCount);
    // One tick is one sample, which lets encodeChunk use the sample count as presentation time.
    context->time_base = AVRational{1, output.m_sampleRate};
    ffmpeg_toolkit::AVDictionaryPtr options;
    // Permits encoders that FFmpeg marks as experimental.
    options.insert("strict", "-2");
    if (!m_codecContext->open(options))
        return false;

    const AudioFrameFormat codecFormat(Utils::createFrom(context->sample_fmt), context->sample_rate,
                                       context->ch_layout.nb_channels);
    m_audioQueue = std::make_unique<AudioQueue>(config->inputFormat(), codecFormat);
    if (!m_audioQueue->isValid())
        return false;
    if (!addAvStream())
        return false;
    const bool variableFrameSize = codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
    // Encoders with a fixed frame size dictate the chunk; otherwise it is 60 ms, which is 2880
    // samples at 48000 Hz.
    m_chunkSize = !variableFrameSize && context->frame_size > 0 ? context->frame_size : context->sample_rate * 60 / 1000;
    return true;
}

bool AudioStream::checkInputFrame(const MediaFrame *frame) const
{
    if (!frame || !frame->avFrame()) {
        qCritical() << "Media frame is null";
        return false;
    }
    if (!frame->isAudioFrame()) {
        qCritical() << "Media frame is not audio frame";
        return false;
    }
    // The cast relies on the isAudioFrame check above.
    if (static_cast<const AudioFrame *>(frame)->audioFrameFormat() != audioConfig()->inputFormat()) {
        qCritical() << "Wrong audio format of an input audio frame";
        return false;
    }
    return true;
}

void AudioStream::processFrame(MediaFramePtr frame)
{
    m_audioQueue->enqueueAudioFrame(*static_cast<const AudioFrame *>(frame.get()));
    // An interruption is noticed between chunks, so dropping the stream need not wait for a long
    // frame.
    while (!isInterrupted()) {
        MediaFramePtr chunk = m_audioQueue->takeFrame(m_chunkSize);
        if (!chunk)
            break;
        encodeChunk(std::move(chunk));
    }
}

void AudioStream::finishEncoding()
{
    // The resampler's remainder has to come first, so that it fills whole chunks before the last
    // one is padded.
    m_audioQueue->flushResampler();
    while (MediaFramePtr chunk = m_audioQueue->takeFrame(m_chunkSize))
        encodeChunk(std::move(chunk));
    if (MediaFramePtr last = m_audioQueue->takePaddedFrame(m_chunkSize))
        encodeChunk(std::move(last));
}

void AudioStream::encodeChunk(MediaFramePtr chunk)
{
    // Times are counted, not taken from the input: chunks of 1024 get 0, 1024, 2048. A padded
    // chunk counts in full.
    chunk->setPresentationTime(m_samplesCount);
    m_samplesCount += m_chunkSize;
    writeAvFrame(chunk->avFrame());
}

} // namespace media_recorder::media_recorder_impl
