/*
 * Holds the decoding side for the FFMPEG_ codec types: the type is given at construction, and
 * encoded frames go in and pictures come out through decodeFrame.
 */
#pragma once

#include "video_stream_kit/impl/InnerCodecQueue.h"
#include "video_stream_kit/impl/VideoFramesDecoder.h"

#include "AVCodecContextPtr.h"
#include "AVHWDeviceContextPtr.h"

#include <memory>

struct AVCodec;

namespace video_stream_kit_impl {

// Decodes the single-layer frames of FFMPEGEncoder for one codec type.
class FFMPEGDecoder : public VideoFramesDecoder
{
public:
    explicit FFMPEGDecoder(VideoCodecType codecType);
    ~FFMPEGDecoder() override;

    bool isValid() const override;
    // VideoStreamDecoderImpl compares this with the type of each frame it processes and replaces
    // the decoder when they differ.
    VideoCodecType codecType() const override { return m_codecType; }
    DecoderResult decodeFrame(const EncodedVideoFrame &frame, QList<VideoFrame> *out) override;

private:
    void init();

    VideoCodecType m_codecType;
    const AVCodec *m_codec = nullptr;
    std::unique_ptr<ffmpeg_toolkit::AVCodecContextPtr> m_context;
    ffmpeg_toolkit::AVHWDeviceContextPtr m_device;
    InnerCodecQueue m_queue;
};

} // namespace video_stream_kit_impl
