#pragma once

#include "VideoFileMetadata.h"

struct AVFrame;

namespace av_media_kit {

// Decodes the video stream of a local media file frame by frame; cover art is no video.
class VideoFileDecoder
{
public:
    virtual ~VideoFileDecoder() = default;

    virtual bool isOpen() const = 0;
    virtual AVFrame *next() = 0;
    virtual bool seek(long long positionMs) = 0;
    virtual VideoFileMetadata metadata() const = 0;

    static VideoFileDecoder *createFromUrl(const char *url);
};

} // namespace av_media_kit
