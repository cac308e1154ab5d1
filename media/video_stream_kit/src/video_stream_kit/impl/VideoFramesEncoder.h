#pragma once

#include "video_stream_kit/EncodedVideoFrame.h"
#include "video_stream_kit/VideoFrame.h"
#include "video_stream_kit/impl/VideoFramesEncoderConfig.h"

#include <QList>

#include <functional>

namespace video_stream_kit_impl {

// One codec's encoding side. Used by one thread at a time.
class VideoFramesEncoder
{
public:
    enum EncoderResult : qint32 { Success = 0, Failure = -1, NoOutput = -2 };

    virtual ~VideoFramesEncoder() = default;
    virtual bool isValid() const = 0;
    virtual VideoCodecType codecType() const = 0;
    virtual bool configure(const VideoFramesEncoderConfig &config) = 0;
    virtual VideoFramesEncoderConfig config() const = 0;
    virtual void forceKeyFrame() = 0;
    // Empties out first.
    virtual EncoderResult encodeFrame(const VideoFrame &frame, QList<EncodedVideoFrame> *out) = 0;

    // A new codec the caller owns, or null for a type without one.
    static VideoFramesEncoder *createEncoder(VideoCodecType codecType);

    // Replaces the codec choice while it exists (tests put their own codecs in).
    using Factory = std::function<VideoFramesEncoder *(VideoCodecType)>;
    class FactoryOverride
    {
    public:
        explicit FactoryOverride(Factory factory);
        ~FactoryOverride();
        FactoryOverride(const FactoryOverride &) = delete;
        FactoryOverride &operator=(const FactoryOverride &) = delete;
    };
};

} // namespace video_stream_kit_impl
