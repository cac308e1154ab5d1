/*
 * Turns audio frames of arbitrary length into frames of an exact sample count in the output
 * format. Enqueued samples pass through a resampler when the two formats differ, or go straight in
 * when they are equal, and gather in one FIFO that both take methods read from. The resampler
 * keeps a few samples back, so at the end of a stream flushResampler has to run after the last
 * enqueue and before the final padded take. The code does no locking of its own.
 */
#include "impl/utils/AudioQueue.h"

#include "impl/utils/Utils.h"
#include "media_frame/AudioFrame.h"

#include <QDebug>

#include <exception>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace media_recorder::media_recorder_impl {

using av_media_kit::AudioFrameFormat;

namespace {

// Starting size in samples per channel, not a limit, since the FIFO grows when a write needs more
// room.
constexpr int FifoCapacity = 1024;

// Turns a standard exception from the frame constructor into null, so callers test the result and
// give up on that frame. The caller owns the returned frame.
AudioFrame *newFrame(const AudioFrameFormat &format, int count)
{
    try {
        return new AudioFrame(format, count);
    } catch (const std::exception &e) {
        qCritical() << e.what();
        return nullptr;
    }
}

} // namespace

// m_isValid is set only on the two paths that succeed, and enqueueing and flushing do nothing
// without it. With equal formats m_resampler stays null, which is how the later calls recognise
// the direct path.
AudioQueue::AudioQueue(const AudioFrameFormat &inputFormat, const AudioFrameFormat &outputFormat)
    : m_inputFormat(inputFormat)
    , m_outputFormat(outputFormat)
    , m_fifo(Utils::toAvSampleFormat(outputFormat.m_sampleFormat), Utils::toMChannelLayout(outputFormat.m_channelCount),
             FifoCapacity)
{
    if (!m_fifo.isValid())
        return;
    if (m_inputFormat == m_outputFormat) {
        m_isValid = true;
        return;
    }
    MChannelLayout inputLayout = Utils::toMChannelLayout(inputFormat.m_channelCount);
    MChannelLayout outputLayout = Utils::toMChannelLayout(outputFormat.m_channelCount);
    const int result = swr_alloc_set_opts2(&m_resampler, &outputLayout,
                                           static_cast<AVSampleFormat>(Utils::toAvSampleFormat(outputFormat.m_sampleFormat)),
                                           outputFormat.m_sampleRate, &inputLayout,
                                           static_cast<AVSampleFormat>(Utils::toAvSampleFormat(inputFormat.m_sampleFormat)),
                                           inputFormat.m_sampleRate, 0, nullptr);
    if (result < 0 || !m_resampler) {
        qCritical() << "Failed to create resampler";
        // swr_free also sets the pointer to null, so hasResampler reports false after a failed
        // setup.
        swr_free(&m_resampler);
        return;
    }
    if (swr_init(m_resampler) < 0) {
        qCritical() << "Failed to initialize resampler";
        swr_free(&m_resampler);
        return;
    }
    m_isValid = true;
}

AudioQueue::~AudioQueue()
{
    swr_free(&m_resampler);
}

void AudioQueue::enqueueAudioFrame(const AudioFrame &frame)
{
    if (!m_isValid)
        return;
    const AVFrame *input = frame.avFrame();
    if (!m_resampler) {
        // Without a resampler the input is already in the FIFO's format, so its planes are copied
        // as they are.
        m_fifo.write(reinterpret_cast<void *const *>(input->extended_data), input->nb_samples);
        return;
    }
    // An upper bound that includes samples still buffered in the resampler. For example, 1024
    // samples going from 44100 to 48000 Hz make about 1115, and the bound may be higher.
    const int outputCount = swr_get_out_samples(m_resampler, input->nb_samples);
    if (outputCount <= 0)
        return;
    MediaFramePtr output(newFrame(m_outputFormat, outputCount));
    if (!output)
        return;
    AVFrame *data = output->avFrame();
    const int converted = swr_convert(m_resampler, data->extended_data, outputCount,
                                      const_cast<const uint8_t **>(input->extended_data), input->nb_samples);
    if (converted < 0) {
        qCritical() << "swr_convert failed";
        return;
    }
    // Only the converted samples are stored; the rest of the frame up to outputCount was never
    // filled.
    m_fifo.write(reinterpret_cast<void *const *>(data->extended_data), converted);
}

void AudioQueue::flushResampler()
{
    if (!m_isValid || !m_resampler)
        return;
    const int outputCount = swr_get_out_samples(m_resampler, 0);
    if (outputCount <= 0)
        return;
    MediaFramePtr output(newFrame(m_outputFormat, outputCount));
    if (!output)
        return;
    AVFrame *data = output->avFrame();
    // Null input with a count of 0 tells the resampler that the input has ended, which makes it
    // release its delayed samples.
    const int converted = swr_convert(m_resampler, data->extended_data, outputCount, nullptr, 0);
    if (converted < 0) {
        qCritical() << "swr_convert failed";
        return;
    }
    m_fifo.write(reinterpret_cast<void *const *>(data->extended_data), converted);
}

MediaFramePtr AudioQueue::takeFrame(int count)
{
    if (count <= 0 || m_fifo.size() < count)
        return MediaFramePtr();
    MediaFramePtr frame(newFrame(m_outputFormat, count));
    if (!frame)
        return MediaFramePtr();
    AVFrame *data = frame->avFrame();
    // Peeking first and draining only after success keeps the samples queued if the copy fails.
    if (m_fifo.peek(reinterpret_cast<void *const *>(data->extended_data), count) < count)
        return MediaFramePtr();
    m_fifo.drain(count);
    return frame;
}

MediaFramePtr AudioQueue::takePaddedFrame(int count)
{
    // With 300 samples held and a count of 1024, held is 300 and the last 724 samples of the frame
    // stay silent.
    const int held = qMin(m_fifo.size(), count);
    if (count <= 0 || held <= 0)
        return MediaFramePtr();
    MediaFramePtr frame(newFrame(m_outputFormat, count));
    if (!frame)
        return MediaFramePtr();
    AVFrame *data = frame->avFrame();
    // Silence depends on the format (unsigned 8-bit uses 0x80, not zero), so FFmpeg fills the
    // whole frame before the held samples overwrite its start.
    av_samples_set_silence(data->extended_data, 0, count, data->ch_layout.nb_channels,
                           static_cast<AVSampleFormat>(data->format));
    if (m_fifo.read(reinterpret_cast<void *const *>(data->extended_data), held) < held)
        return MediaFramePtr();
    return frame;
}

int AudioQueue::readySamplesCount() const
{
    return m_fifo.size();
}

int AudioQueue::bytesForSamples(int count) const
{
    // For planar formats the result is the size of one channel's plane, for interleaved ones that
    // of the single shared buffer. At 4 bytes per sample, 1024 stereo samples give 4096 or 8192.
    const int bytes = count * m_outputFormat.bytesPerSample();
    return m_outputFormat.isPlanar() ? bytes : bytes * m_outputFormat.m_channelCount;
}

} // namespace media_recorder::media_recorder_impl
