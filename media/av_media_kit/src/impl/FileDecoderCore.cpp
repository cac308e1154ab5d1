/*
 * Joins a packet source and a codec context into one file reader. The source opens the stream and
 * creates the matching decoder, which then pulls packets from it on demand. Seeking repositions
 * the source, flushes the decoder and decodes forward to the requested time.
 */
#include "impl/FileDecoderCore.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace av_media_kit_core_impl {

FileDecoderCore::FileDecoderCore(const char *url, AVMediaType mediaType)
    : m_source(std::make_unique<AVFormatContextPacketSource>(url, mediaType))
{
    MediaCodecContext::installLogRouting();
    m_context = m_source->createMediaCodecContext();
}

FileDecoderCore::~FileDecoderCore()
{
    // The codec goes before the demuxer it reads from.
    m_context = MediaCodecContext();
}

AVFrame *FileDecoderCore::next()
{
    return isOpen() ? m_context.next(m_source.get()) : nullptr;
}

const AVFrame *FileDecoderCore::peek()
{
    return isOpen() ? m_context.peek(m_source.get()) : nullptr;
}

bool FileDecoderCore::seek(long long positionMs)
{
    if (!isOpen() || !m_source->seek(positionMs))
        return false;
    // Frames and packets from before the jump must go before decoding resumes.
    m_context.reset();
    const double timebase = m_source->timebase();
    while (const AVFrame *frame = m_context.peek(m_source.get())) {
        // With a timebase of 1/90000, pts 45000 is 500 ms, so a seek to 1000 drops that frame.
        // Frames without a pts are dropped too.
        const bool earlier = frame->pts == AV_NOPTS_VALUE || double(positionMs) > double(frame->pts) * timebase * 1000.0;
        if (!earlier)
            break;
        m_context.skip();
    }
    // Also reached when the stream ends before the position.
    return true;
}

} // namespace av_media_kit_core_impl
