/*
 * Declares the plane-based implementation of VideoFrameData. Planes and format are set at
 * construction and no method changes them afterwards; operations that alter the picture return new
 * data. The image cache is filled later, from a const method, which is why it and its mutex are
 * mutable.
 */
#pragma once

#include "VideoFrameData.h"
#include "impl/VideoFramePlanes.h"

#include <QRecursiveMutex>

namespace av_media_kit_entities_impl {

class VideoFrameDataImpl : public av_media_kit::VideoFrameData
{
public:
    VideoFrameDataImpl() = default;
    // Takes over the planes without checking them; fromPlanes() is the way in that refuses invalid
    // ones.
    VideoFrameDataImpl(const av_media_kit::VideoFrameFormat &format, VideoFramePlanes &&planes);
    ~VideoFrameDataImpl() override;

    av_media_kit::VideoFrameFormat videoFrameFormat() const override { return m_format; }
    int dataSize() const override;
    int bytesPerLine(int plane) const override;
    int bytesPerPlane(int plane) const override;
    const uchar *bits(int plane) const override;
    av_media_kit::VideoFrameDataPtr convertToFormat(const av_media_kit::VideoFrameFormat &format) const override;
    av_media_kit::VideoFrameDataPtr crop(const QRect &region) const override;
    av_media_kit::VideoFrameDataPtr scale(const QSize &size) const override;
    QImage toImage() const override;

    // New data of the format from the planes, or an empty pointer for invalid planes.
    static av_media_kit::VideoFrameDataPtr fromPlanes(const av_media_kit::VideoFrameFormat &format,
                                                      VideoFramePlanes &&planes);
    // Rotation (when the angle is not 0) and then mirroring; a null transform copies.
    static av_media_kit::VideoFrameDataPtr transformed(const av_media_kit::VideoFrameFormat &format,
                                                       const VideoFramePlanes &planes,
                                                       const av_media_kit::Transform &transform);

private:
    // Must describe m_planes exactly, since plane and line counts are read from it.
    av_media_kit::VideoFrameFormat m_format;
    VideoFramePlanes m_planes;
    mutable QRecursiveMutex m_mutex;
    // Null until toImage() first succeeds, and read or written there only with the mutex held.
    mutable QImage m_image;
};

} // namespace av_media_kit_entities_impl
