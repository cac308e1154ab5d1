#pragma once

#include "impl/media_stream/MediaStream.h"

#include <memory>

namespace ffmpeg_toolkit {
class AVHWDeviceContextPtr;
}

namespace media_recorder {
class VideoStreamConfig;
}

namespace media_recorder::media_recorder_impl {

// Encodes video frames: converted to the encoder's pixel format, stamped in frame periods
// so that the timestamps strictly increase, and copied onto the coded size when it differs.
class VideoStream : public MediaStream
{
public:
    VideoStream(MediaRecorderImpl *recorder, const StreamConfig &config);
    ~VideoStream() override;

    const VideoStreamConfig *videoConfig() const;

protected:
    bool init() override;
    bool checkInputFrame(const MediaFrame *frame) const override;
    void processFrame(MediaFramePtr frame) override;

private:
    std::unique_ptr<ffmpeg_toolkit::AVHWDeviceContextPtr> m_hwDevice;
    qint64 m_nextPresentationTime = 0;
};

} // namespace media_recorder::media_recorder_impl
