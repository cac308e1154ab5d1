/*
 * Creates the encoder when the first frame arrives, passes frames to it and emits the packets or
 * an error.
 */
#include "impl/VideoEncodeWorker.h"

namespace av_media_kit_core_impl {

using namespace av_media_kit;

VideoEncodeWorker::VideoEncodeWorker(CodecType codecType, const VideoEncoderConfig &config, QObject *parent)
    : QObject(parent), m_codecType(codecType), m_config(config)
{
}

VideoEncodeWorker::~VideoEncodeWorker() = default;

void VideoEncodeWorker::encode(const VideoFrame &frame)
{
    if (!m_encoder)
        m_encoder.reset(VideoEncoder::createImpl(m_codecType, m_config));
    if (!m_encoder->isValid()) {
        emit errorOccured();
        return;
    }
    std::vector<VideoPacket> packets;
    if (!m_encoder->encode(frame, &packets)) {
        emit errorOccured();
        return;
    }
    // An encoder may hold frames back, so a successful call can yield no packets and then emits
    // nothing.
    if (!packets.empty())
        emit videoPacketsEncoded(packets);
}

} // namespace av_media_kit_core_impl
