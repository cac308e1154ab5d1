#pragma once

#include "ScreenCaptureFrame.h"
#include "video_stream_kit/EncodedVideoFrame.h"
#include "video_stream_kit/VideoFrame.h"

#include <QByteArray>

namespace screen_sharer_impl {

// Between captured, raw and encoded screen frames and the bytes of frame messages.
class ScreenSharingUtil
{
public:
    static QByteArray serializeEncodedScreenVideoFrame(const EncodedVideoFrame &frame);
    // Null after a critical log line when the bytes do not read; callers test isValid.
    static EncodedVideoFrame deserializeEncodedScreenVideoFrame(const QByteArray &bytes);
    static VideoFrame toVideoFrame(const ScreenCaptureFrame &frame);
    static ScreenCaptureFrame fromVideoFrame(const VideoFrame &frame);
};

} // namespace screen_sharer_impl
