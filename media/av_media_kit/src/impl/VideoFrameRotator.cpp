/*
 * Turns a picture by 90, 180 or 270 degrees into new planes. NV12 and NV21 have their chroma split
 * and rotated in one step, which yields YUV420P; YUV420P is rotated plane by plane, RGB32 whole,
 * and UYVY and YUYV through `throughRgb32`. Callers must go on with the output format, since both
 * the size and the pixel format can differ from the source.
 */
#include "impl/VideoFrameRotator.h"

#include "impl/VideoFramePackedTurn.h"

#include <libyuv/planar_functions.h>
#include <libyuv/rotate.h>
#include <libyuv/rotate_argb.h>

namespace av_media_kit_entities_impl {

using av_media_kit::Transform;
using av_media_kit::VideoFrameFormat;

namespace {

// Any other angle becomes `kRotate0`, which `rotate` treats as a failure.
libyuv::RotationMode rotationMode(Transform::RotateAngle angle)
{
    switch (angle) {
    case Transform::Rotate90: return libyuv::kRotate90;
    case Transform::Rotate180: return libyuv::kRotate180;
    case Transform::Rotate270: return libyuv::kRotate270;
    default: return libyuv::kRotate0;
    }
}

// A quarter turn swaps the sides, so 640x480 becomes 480x640, while a half turn keeps them.
QSize rotatedSize(const QSize &size, Transform::RotateAngle angle)
{
    return angle == Transform::Rotate180 ? size : size.transposed();
}


} // namespace

VideoFramePlanes VideoFrameRotator::rotate(const VideoFramePlanes &planes, VideoFrameFormat format,
                                           VideoFrameFormat *outFormat, Transform::RotateAngle angle)
{
    const libyuv::RotationMode mode = rotationMode(angle);
    // Leaves before `outFormat` is written, so the caller's value stays as it was.
    if (mode == libyuv::kRotate0)
        return VideoFramePlanes();
    const int w = format.m_resolution.width();
    const int h = format.m_resolution.height();
    const QSize size = rotatedSize(format.m_resolution, angle);
    switch (format.m_pixelFormat) {
    case VideoFrameFormat::NV12:
    case VideoFrameFormat::NV21: {
        *outFormat = VideoFrameFormat(VideoFrameFormat::YUV420P, size);
        VideoFramePlanes result = VideoFramePlanes::createFrom(*outFormat);
        if (!result.isValid())
            return result;
        libyuv::RotatePlane(planes.m_data[0], planes.m_strides[0], result.m_data[0], result.m_strides[0], w, h, mode);
        // The split sends the first byte of each pair to `a` and the second to `b`. NV12 stores U
        // first and NV21 V first, so for NV21 `a` is plane 2; either way U lands in plane 1 and V
        // in plane 2.
        const bool uFirst = format.m_pixelFormat == VideoFrameFormat::NV12;
        uchar *a = result.m_data[uFirst ? 1 : 2];
        uchar *b = result.m_data[uFirst ? 2 : 1];
        const int sa = result.m_strides[uFirst ? 1 : 2];
        const int sb = result.m_strides[uFirst ? 2 : 1];
        const uchar *uv = planes.m_data[1];
        const int suv = planes.m_strides[1];
        // Width and height count source chroma pairs before the turn: 640x480 passes 320x240, and
        // a quarter turn fills planes of 240x320.
        if (mode == libyuv::kRotate90)
            libyuv::SplitRotateUV90(uv, suv, a, sa, b, sb, w / 2, h / 2);
        else if (mode == libyuv::kRotate180)
            libyuv::SplitRotateUV180(uv, suv, a, sa, b, sb, w / 2, h / 2);
        else
            libyuv::SplitRotateUV270(uv, suv, a, sa, b, sb, w / 2, h / 2);
        return result;
    }
    case VideoFrameFormat::YUV420P: {
        *outFormat = VideoFrameFormat(VideoFrameFormat::YUV420P, size);
        VideoFramePlanes result = VideoFramePlanes::createFrom(*outFormat);
        if (!result.isValid())
            return result;
        for (int i = 0; i < 3; ++i) {
            // The size passed on is that of the source plane; the rotated geometry is already in
            // the result's strides.
            const QSize planeSize = format.resolutionPerPlane(i);
            libyuv::RotatePlane(planes.m_data[i], planes.m_strides[i], result.m_data[i], result.m_strides[i],
                                planeSize.width(), planeSize.height(), mode);
        }
        return result;
    }
    case VideoFrameFormat::RGB32: {
        *outFormat = VideoFrameFormat(VideoFrameFormat::RGB32, size);
        VideoFramePlanes result = VideoFramePlanes::createFrom(*outFormat);
        if (!result.isValid()
            || libyuv::ARGBRotate(planes.m_data[0], planes.m_strides[0], result.m_data[0], result.m_strides[0], w, h,
                                  mode)
                   != 0)
            return VideoFramePlanes();
        return result;
    }
    case VideoFrameFormat::UYVY:
    case VideoFrameFormat::YUYV:
        *outFormat = VideoFrameFormat(format.m_pixelFormat, size);
        // `w` and `h` describe the unrotated source, as `ARGBRotate` expects, while `size` gives
        // the buffer it writes to.
        return throughRgb32(planes, format, size, [&](const VideoFramePlanes &s, VideoFramePlanes &d) {
            return libyuv::ARGBRotate(s.m_data[0], s.m_strides[0], d.m_data[0], d.m_strides[0], w, h, mode);
        });
    default:
        return VideoFramePlanes();
    }
}

} // namespace av_media_kit_entities_impl
