#pragma once

#include "CodecType.h"
#include "VideoFrame.h"
#include "VideoPacket.h"

#include <vector>

namespace av_media_kit {

// Turns encoded packets back into frames of RGB32 images.
class VideoDecoder
{
public:
    virtual ~VideoDecoder() = default;

    virtual CodecType codecType() const = 0;
    virtual bool isOpen() const = 0;
    // Appends every frame decoded; a null packet only collects what is ready.
    virtual bool decode(const VideoPacket &packet, std::vector<VideoFrame> *frames) = 0;

    // Owned by the caller; the first packet is not decoded here.
    static VideoDecoder *createImpl(CodecType codecType, const VideoPacket &firstPacket);
};

} // namespace av_media_kit
