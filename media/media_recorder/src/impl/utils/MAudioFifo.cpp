/*
 * Wraps FFmpeg's audio FIFO with ownership and uniform error results. Raw plane calls pass through
 * write, read and peek, while the frame calls add format handling on top: readFrame and peekFrame
 * share intoFrame, and writeFrame checks the frame before handing its planes to write. A
 * default-built, moved-from or failed object has a null m_fifo, which the methods check before
 * calling FFmpeg. Counts are in samples per channel throughout.
 */
#include "impl/utils/MAudioFifo.h"

#include <QtGlobal>

#include <utility>

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/frame.h>
}

namespace media_recorder::media_recorder_impl {

MAudioFifo::MAudioFifo(int avSampleFormat, const MChannelLayout &channelLayout, int capacity)
    : m_sampleFormat(avSampleFormat)
    , m_channelLayout(channelLayout)
{
    // An unknown format (-1) or invalid layout leaves m_fifo null, which isValid reports. A
    // capacity of zero or less is raised to 1, and later writes enlarge the FIFO as needed.
    if (m_sampleFormat >= 0 && m_channelLayout.isValid())
        m_fifo = av_audio_fifo_alloc(static_cast<AVSampleFormat>(m_sampleFormat), m_channelLayout.nb_channels,
                                     capacity > 0 ? capacity : 1);
}

// The source is left with format -1 and no FIFO, so it reads as invalid and its destructor does
// not free the FIFO a second time.
MAudioFifo::MAudioFifo(MAudioFifo &&other) noexcept
    : m_sampleFormat(std::exchange(other.m_sampleFormat, -1))
    , m_channelLayout(std::move(other.m_channelLayout))
    , m_fifo(std::exchange(other.m_fifo, nullptr))
{
}

MAudioFifo &MAudioFifo::operator=(MAudioFifo &&other) noexcept
{
    // Without this check, a self-move would free the FIFO and then lose the pointer to it.
    if (this != &other) {
        if (m_fifo)
            av_audio_fifo_free(m_fifo);
        m_sampleFormat = std::exchange(other.m_sampleFormat, -1);
        m_channelLayout = std::move(other.m_channelLayout);
        m_fifo = std::exchange(other.m_fifo, nullptr);
    }
    return *this;
}

MAudioFifo::~MAudioFifo()
{
    if (m_fifo)
        av_audio_fifo_free(m_fifo);
}

bool MAudioFifo::isValid() const
{
    return m_sampleFormat >= 0 && m_channelLayout.isValid() && m_fifo;
}

int MAudioFifo::size() const
{
    return m_fifo ? av_audio_fifo_size(m_fifo) : 0;
}

int MAudioFifo::space() const
{
    return m_fifo ? av_audio_fifo_space(m_fifo) : 0;
}

void MAudioFifo::reset()
{
    if (m_fifo)
        av_audio_fifo_reset(m_fifo);
}

void MAudioFifo::drain(int count)
{
    if (m_fifo && count > 0)
        av_audio_fifo_drain(m_fifo, count);
}

int MAudioFifo::write(void *const *planes, int count)
{
    if (!m_fifo || !planes || count < 0)
        return -1;
    const int result = av_audio_fifo_write(m_fifo, const_cast<void **>(planes), count);
    // FFmpeg's various negative error codes are reduced to -1, so the specific cause is not passed
    // on.
    return result < 0 ? -1 : result;
}

int MAudioFifo::read(void *const *planes, int count)
{
    if (!m_fifo || !planes || count < 0)
        return -1;
    const int result = av_audio_fifo_read(m_fifo, const_cast<void **>(planes), count);
    return result < 0 ? -1 : result;
}

int MAudioFifo::peek(void *const *planes, int count) const
{
    if (!m_fifo || !planes || count < 0)
        return -1;
    const int result = av_audio_fifo_peek(m_fifo, const_cast<void **>(planes), count);
    return result < 0 ? -1 : result;
}

// Declared const so that peekFrame can share it, yet with consume set it removes samples from the
// FIFO that m_fifo points to.
int MAudioFifo::intoFrame(AVFrame *frame, int count, bool consume) const
{
    if (!frame || !m_fifo)
        return -1;
    // Drops the frame's earlier buffers and properties first, because av_frame_get_buffer expects
    // a frame that holds no buffers. This happens even when the count turns out to be 0.
    av_frame_unref(frame);
    if (count < 0)
        count = size();
    if (count == 0)
        return 0;
    // The sample count, format and layout must be set before av_frame_get_buffer, which sizes the
    // planes from them.
    frame->nb_samples = count;
    frame->format = m_sampleFormat;
    if (av_channel_layout_copy(&frame->ch_layout, &m_channelLayout) < 0 || av_frame_get_buffer(frame, 0) < 0) {
        av_frame_unref(frame);
        return -1;
    }
    const int result = consume ? av_audio_fifo_read(m_fifo, reinterpret_cast<void **>(frame->extended_data), count)
                               : av_audio_fifo_peek(m_fifo, reinterpret_cast<void **>(frame->extended_data), count);
    if (result < 0) {
        av_frame_unref(frame);
        return -1;
    }
    // The FIFO may hold less than was asked for: with a count of 1024 and 600 samples held, the
    // buffer has room for 1024 but nb_samples becomes 600.
    frame->nb_samples = result;
    return result;
}

int MAudioFifo::readFrame(AVFrame *frame, int count)
{
    return intoFrame(frame, count, true);
}

int MAudioFifo::peekFrame(AVFrame *frame, int count) const
{
    return intoFrame(frame, count, false);
}

int MAudioFifo::writeFrame(const AVFrame *frame, int count)
{
    // The FIFO reads the planes according to its own format and channel count, so a frame that
    // differs would be misread, possibly past the end of its planes.
    if (!frame || !m_fifo || frame->format != m_sampleFormat || frame->ch_layout != m_channelLayout)
        return -1;
    // The count is capped at what the frame holds: 2000 asked of a 1024-sample frame writes 1024,
    // and a negative count writes the whole frame.
    const int samples = count >= 0 ? qMin(count, frame->nb_samples) : frame->nb_samples;
    if (samples == 0)
        return 0;
    return write(reinterpret_cast<void *const *>(frame->extended_data), samples);
}

} // namespace media_recorder::media_recorder_impl
