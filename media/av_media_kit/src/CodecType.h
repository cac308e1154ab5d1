/*
 * Names the video codecs; a value-initialized CodecType is Undefined, since that enumerator is 0.
 */
#pragma once

namespace av_media_kit {

enum class CodecType : int {
    Undefined = 0,
    H264 = 1,
    H265 = 2,
    VP9 = 3,
    AV1 = 4,
};

} // namespace av_media_kit
