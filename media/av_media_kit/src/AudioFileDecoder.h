#pragma once

#include "AudioFileMetadata.h"

struct AVFrame;

namespace av_media_kit {

// Decodes the audio stream of a local media file frame by frame.
class AudioFileDecoder
{
public:
    virtual ~AudioFileDecoder() = default;

    virtual bool isOpen() const = 0;
    // The next frame in system memory, owned by the caller; null at the end.
    virtual AVFrame *next() = 0;
    virtual const AVFrame *peek() = 0;
    // Continues from the first frame at or after the position.
    virtual bool seek(long long positionMs) = 0;
    virtual AudioFileMetadata metadata() const = 0;

    // Never null; a local file path or file URL in UTF-8.
    static AudioFileDecoder *createFromUrl(const char *url);
};

} // namespace av_media_kit
