#pragma once

#include "Transform.h"
#include "VideoFrameFormat.h"

#include <QImage>
#include <QRect>

#include <memory>

namespace av_media_kit {

class VideoFrameData;
using VideoFrameDataPtr = std::shared_ptr<VideoFrameData>;

// An immutable picture of one format, held as up to eight planes. Every operation
// returns new data; an empty pointer reports a failure.
class VideoFrameData
{
public:
    // Largest width and height of a picture; sizes from devices and peers never
    // allocate beyond it.
    static constexpr int MaxDimension = 8192;

    virtual ~VideoFrameData() = default;

    virtual VideoFrameFormat videoFrameFormat() const = 0;
    virtual int dataSize() const = 0;
    virtual int bytesPerLine(int plane) const = 0;
    virtual int bytesPerPlane(int plane) const = 0;
    virtual const uchar *bits(int plane) const = 0;
    // Keeps the picture's own resolution; only the pixel format of the argument counts.
    virtual VideoFrameDataPtr convertToFormat(const VideoFrameFormat &format) const = 0;
    virtual VideoFrameDataPtr crop(const QRect &region) const = 0;
    virtual VideoFrameDataPtr scale(const QSize &size) const = 0;
    // The RGB32 picture, converted once and cached.
    virtual QImage toImage() const = 0;

    // Copies raw planes (count 1 for one contiguous buffer of every plane, or the
    // format's plane count); a stride of 0 is the natural one. JPEG bytes are decoded.
    static VideoFrameDataPtr createFrom(const VideoFrameFormat &format, const Transform &transform, int planeCount,
                                        const uchar *const *planes, const int *planeSizes,
                                        const int *planeStrides);
    static VideoFrameDataPtr createFrom(const VideoFrameFormat &format, int planeCount, const uchar *const *planes,
                                        const int *planeSizes, const int *planeStrides);
    // An RGB32, ARGB32 or premultiplied ARGB32 image, taken as RGB32.
    static VideoFrameDataPtr createFrom(const QImage &image);
    static VideoFrameDataPtr createFrom(const QImage &image, const Transform &transform);
};

} // namespace av_media_kit
