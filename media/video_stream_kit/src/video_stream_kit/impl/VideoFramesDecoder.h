#pragma once

#include "video_stream_kit/EncodedVideoFrame.h"
#include "video_stream_kit/VideoFrame.h"

#include <QList>

namespace video_stream_kit_impl {

// One codec's decoding side. Used by one thread at a time.
class VideoFramesDecoder
{
public:
    enum DecoderResult : qint32 { Success = 0, Failure = -1, NoOutput = -2 };

    virtual ~VideoFramesDecoder() = default;
    virtual bool isValid() const = 0;
    virtual VideoCodecType codecType() const = 0;
    // Empties out first.
    virtual DecoderResult decodeFrame(const EncodedVideoFrame &frame, QList<VideoFrame> *out) = 0;

    // A new codec the caller owns, or null for a type without one.
    static VideoFramesDecoder *createDecoder(VideoCodecType codecType);

    // Pictures are made only for sizes up to this on each side; peers may send anything.
    static constexpr int MaxPeerFrameSide = 8192;
    // False, with a warning, for a frame whose declared sizes exceed the limit.
    static bool hasAcceptableSizes(const EncodedVideoFrame &frame);
};

} // namespace video_stream_kit_impl
