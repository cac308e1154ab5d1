/*
 * Creates the decoder from the first packet, feeds packets to it and emits the resulting frames or
 * an error.
 */
#include "impl/VideoDecodeWorker.h"

namespace av_media_kit_core_impl {

using namespace av_media_kit;

VideoDecodeWorker::VideoDecodeWorker(CodecType codecType, QObject *parent) : QObject(parent), m_codecType(codecType) {}

VideoDecodeWorker::~VideoDecodeWorker() = default;

void VideoDecodeWorker::decode(const VideoPacket &packet)
{
    if (!m_decoder)
        m_decoder.reset(VideoDecoder::createImpl(m_codecType, packet));
    // A decoder that failed to open is not created again, so later packets report the error too.
    if (!m_decoder->isOpen()) {
        emit errorOccured();
        return;
    }
    std::vector<VideoFrame> frames;
    if (!m_decoder->decode(packet, &frames)) {
        emit errorOccured();
        return;
    }
    if (!frames.empty())
        emit videoFramesDecoded(frames);
}

} // namespace av_media_kit_core_impl
