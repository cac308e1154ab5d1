#pragma once

#include "video_stream_kit/impl/EncoderStatistics.h"
#include "video_stream_kit/impl/InnerCodecQueue.h"
#include "video_stream_kit/impl/VideoFramesEncoder.h"

#include "AVCodecContextPtr.h"
#include "AVHWDeviceContextPtr.h"

#include <QImage>

#include <memory>

struct AVCodec;

namespace video_stream_kit_impl {

// H.264, HEVC or VP9 through libavcodec: one layer per frame, holding the ArgList form
// of the FFmpeg packet.
class FFMPEGEncoder : public VideoFramesEncoder
{
public:
    FFMPEGEncoder();
    ~FFMPEGEncoder() override;

    bool isValid() const override;
    VideoCodecType codecType() const override { return m_config.m_codecType; }
    bool configure(const VideoFramesEncoderConfig &config) override;
    VideoFramesEncoderConfig config() const override { return m_config; }
    void forceKeyFrame() override { m_isKeyFrameRequested = true; }
    EncoderResult encodeFrame(const VideoFrame &frame, QList<EncodedVideoFrame> *out) override;
    void reset();

    // The codec context's size for a frame size: each side rounded up to 16.
    static QSize contextSize(const QSize &frameSize);
    // The size an image takes inside the context: scaled down, aspect kept, to fit.
    static QSize fittedImageSize(const QSize &imageSize, const QSize &contextSize);
    // The picture the codec reads: the image at the top left of a context-sized RGB32
    // picture whose remaining columns and rows repeat the image's edge.
    static QImage contextPicture(const QImage &image, const QSize &contextSize);

private:
    VideoFramesEncoderConfig m_config;
    const AVCodec *m_codec = nullptr;
    std::unique_ptr<ffmpeg_toolkit::AVCodecContextPtr> m_context;
    ffmpeg_toolkit::AVHWDeviceContextPtr m_device;
    InnerCodecQueue m_queue;
    bool m_isKeyFrameRequested = false;
    EncoderStatistics m_statistics;
};

// The FFmpeg codec id of an FFmpeg codec type, 0 (none) for other types.
int ffmpegCodecIdOf(VideoCodecType codecType);

} // namespace video_stream_kit_impl
