#pragma once

#include "CodecType.h"
#include "VideoEncoderConfig.h"
#include "VideoFrame.h"
#include "VideoPacket.h"

#include <vector>

namespace av_media_kit {

// Turns frames of any supported pixel format and size into encoded packets.
class VideoEncoder
{
public:
    virtual ~VideoEncoder() = default;

    virtual CodecType codecType() const = 0;
    virtual const VideoEncoderConfig &config() const = 0;
    virtual bool isValid() = 0;
    // Appends every packet produced; a null frame drains the encoder.
    virtual bool encode(const VideoFrame &frame, std::vector<VideoPacket> *packets) = 0;

    // Owned by the caller; `config` must not be null.
    static VideoEncoder *createImpl(CodecType codecType, const VideoEncoderConfig &config);
};

} // namespace av_media_kit
