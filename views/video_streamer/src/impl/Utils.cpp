/*
 * Maps between two codec enumerations with a pair of mirrored switches, so H265, VP9 and AV1
 * survive a round trip unchanged.
 */
#include "impl/Utils.h"

namespace video_streamer_impl {

av_media_kit::CodecType Utils::toCodecType(VideoCodingFormat format)
{
    // Undefined also lands in the default branch, so sending it there and back yields H264.
    switch (format.value()) {
    case VideoCodingFormat::H265:
        return av_media_kit::CodecType::H265;
    case VideoCodingFormat::VP9:
        return av_media_kit::CodecType::VP9;
    case VideoCodingFormat::AV1:
        return av_media_kit::CodecType::AV1;
    default:
        return av_media_kit::CodecType::H264;
    }
}

VideoCodingFormat Utils::toVideoCodingFormat(av_media_kit::CodecType codecType)
{
    // A codec added to one switch needs its case in the other, or it returns as H264.
    switch (codecType) {
    case av_media_kit::CodecType::H265:
        return VideoCodingFormat::H265;
    case av_media_kit::CodecType::VP9:
        return VideoCodingFormat::VP9;
    case av_media_kit::CodecType::AV1:
        return VideoCodingFormat::AV1;
    default:
        return VideoCodingFormat::H264;
    }
}

} // namespace video_streamer_impl
