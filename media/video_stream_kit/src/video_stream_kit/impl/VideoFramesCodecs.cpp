/*
 * Chooses the codec class for a codec type and checks the sizes that encoded frames declare. A
 * FactoryOverride puts its factory into a variable shared by the whole process and guarded by
 * factoryMutex, and createEncoder asks that factory first; createDecoder does not look at it.
 */
#include "video_stream_kit/impl/FFMPEGDecoder.h"
#include "video_stream_kit/impl/FFMPEGEncoder.h"
#include "video_stream_kit/impl/VideoFramesDecoder.h"
#include "video_stream_kit/impl/VideoFramesEncoder.h"
#include "video_stream_kit/impl/VpxDecoder.h"
#include "video_stream_kit/impl/VpxEncoder.h"

#include <QDebug>
#include <QMutex>

namespace video_stream_kit_impl {

namespace {

QMutex factoryMutex;
VideoFramesEncoder::Factory factoryOverride;

bool isWithinPeerLimit(const QSize &size)
{
    return size.width() <= VideoFramesDecoder::MaxPeerFrameSide
        && size.height() <= VideoFramesDecoder::MaxPeerFrameSide;
}

} // namespace

VideoFramesEncoder::FactoryOverride::FactoryOverride(Factory factory)
{
    QMutexLocker locker(&factoryMutex);
    factoryOverride = std::move(factory);
}

VideoFramesEncoder::FactoryOverride::~FactoryOverride()
{
    QMutexLocker locker(&factoryMutex);
    // This clears the factory and does not bring back an earlier one, so overrides must not be
    // nested.
    factoryOverride = nullptr;
}

VideoFramesEncoder *VideoFramesEncoder::createEncoder(VideoCodecType codecType)
{
    {
        QMutexLocker locker(&factoryMutex);
        // The factory runs with the mutex held, so it must not call createEncoder or touch a
        // FactoryOverride. Its result is final, null included.
        if (factoryOverride)
            return factoryOverride(codecType);
    }
    switch (codecType) {
    case VideoCodecType::VP9:
        return new VpxEncoder();
    case VideoCodecType::FFMPEG_H264:
    case VideoCodecType::FFMPEG_HEVC:
    case VideoCodecType::FFMPEG_VP9:
        // The encoder learns its codec type later, from configure.
        return new FFMPEGEncoder();
    default:
        return nullptr;
    }
}

VideoFramesDecoder *VideoFramesDecoder::createDecoder(VideoCodecType codecType)
{
    switch (codecType) {
    case VideoCodecType::VP9:
        return new VpxDecoder();
    case VideoCodecType::FFMPEG_H264:
    case VideoCodecType::FFMPEG_HEVC:
    case VideoCodecType::FFMPEG_VP9:
        return new FFMPEGDecoder(codecType);
    default:
        return nullptr;
    }
}

bool VideoFramesDecoder::hasAcceptableSizes(const EncodedVideoFrame &frame)
{
    bool acceptable = isWithinPeerLimit(frame.originalFrameSize);
    // Each layer declares a resolution of its own, so one side of 8193 in a single layer refuses
    // the whole frame, while 8192 passes.
    for (const EncodedVideoFrameSVCLayer &layer : frame.layers)
        acceptable = acceptable && isWithinPeerLimit(layer.resolution);
    if (!acceptable)
        qWarning() << "Refusing a video frame larger than" << MaxPeerFrameSide << "x" << MaxPeerFrameSide << ":"
                   << frame;
    return acceptable;
}

} // namespace video_stream_kit_impl
