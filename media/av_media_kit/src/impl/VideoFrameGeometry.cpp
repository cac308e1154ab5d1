/*
 * Mirrors, rotates, crops and resizes pictures held as planes, using libyuv for the pixel work. An
 * operation creates new planes, fills them and reports their format through outFormat, or returns
 * invalid planes when it cannot. Planar and 32-bit RGB pictures are handled directly; packed 4:2:2
 * ones are mirrored and rotated by way of RGB32, and resizing refuses them. Callers must go on
 * with outFormat, because rotating NV12 or NV21 gives YUV420P.
 */
#include "impl/VideoFrameGeometry.h"

#include "impl/VideoFramePixelFormatConverter.h"

#include <libyuv/planar_functions.h>
#include <libyuv/rotate.h>
#include <libyuv/rotate_argb.h>
#include <libyuv/scale.h>
#include <libyuv/scale_argb.h>

#include <cmath>

namespace av_media_kit_entities_impl {

using av_media_kit::Transform;
using av_media_kit::VideoFrameFormat;

namespace {

// kRotate0 stands for no rotation or an unlisted angle, and rotate() answers it with invalid
// planes.
libyuv::RotationMode rotationMode(Transform::RotateAngle angle)
{
    switch (angle) {
    case Transform::Rotate90: return libyuv::kRotate90;
    case Transform::Rotate180: return libyuv::kRotate180;
    case Transform::Rotate270: return libyuv::kRotate270;
    default: return libyuv::kRotate0;
    }
}

QSize rotatedSize(const QSize &size, Transform::RotateAngle angle)
{
    // Called only after rotate() has ruled out 0 degrees, so what remains besides 180 is a quarter
    // turn that swaps the sides: 640x480 becomes 480x640.
    return angle == Transform::Rotate180 ? size : size.transposed();
}

// Packed 4:2:2 pictures are turned through RGB32 and back.
template <typename Operation>
VideoFramePlanes throughRgb32(const VideoFramePlanes &planes, const VideoFrameFormat &format,
                              const QSize &resultSize, Operation operation)
{
    // Two neighbouring pixels share one U and one V in the packed formats, so moving bytes about
    // would tear the pairs apart; RGB32 pixels stand alone.
    VideoFramePlanes rgb = VideoFramePixelFormatConverter::toPixelFormat(planes, format, VideoFrameFormat::RGB32);
    const VideoFrameFormat turnedFormat(VideoFrameFormat::RGB32, resultSize);
    VideoFramePlanes turned = VideoFramePlanes::createFrom(turnedFormat);
    // The checks run left to right, so operation sees only valid planes. It must return 0 for
    // success, as the libyuv calls do.
    if (!rgb.isValid() || !turned.isValid() || operation(rgb, turned) != 0)
        return VideoFramePlanes();
    return VideoFramePixelFormatConverter::toPixelFormat(turned, turnedFormat, format.m_pixelFormat);
}

} // namespace

VideoFramePlanes VideoFrameMirrorer::mirror(const VideoFramePlanes &planes, VideoFrameFormat format,
                                            VideoFrameFormat *outFormat)
{
    *outFormat = format;
    const int w = format.m_resolution.width();
    const int h = format.m_resolution.height();
    switch (format.m_pixelFormat) {
    case VideoFrameFormat::NV12:
    case VideoFrameFormat::NV21: {
        VideoFramePlanes result = VideoFramePlanes::createFrom(format);
        if (!result.isValid())
            return result;
        libyuv::MirrorPlane(planes.m_data[0], planes.m_strides[0], result.m_data[0], result.m_strides[0], w, h);
        // Swaps whole UV pairs and keeps the order within each, so NV21 works the same way. The
        // width counts pairs: a 1920x1080 picture has 960x540 of them.
        libyuv::MirrorUVPlane(planes.m_data[1], planes.m_strides[1], result.m_data[1], result.m_strides[1], w / 2,
                              h / 2);
        return result;
    }
    case VideoFrameFormat::YUV420P: {
        VideoFramePlanes result = VideoFramePlanes::createFrom(format);
        if (!result.isValid())
            return result;
        // Each plane is mirrored at its own size, as the chroma planes are smaller than the luma
        // plane.
        for (int i = 0; i < 3; ++i) {
            const QSize size = format.resolutionPerPlane(i);
            libyuv::MirrorPlane(planes.m_data[i], planes.m_strides[i], result.m_data[i], result.m_strides[i],
                                size.width(), size.height());
        }
        return result;
    }
    case VideoFrameFormat::RGB32: {
        VideoFramePlanes result = VideoFramePlanes::createFrom(format);
        if (!result.isValid()
            || libyuv::ARGBMirror(planes.m_data[0], planes.m_strides[0], result.m_data[0], result.m_strides[0], w, h)
                   != 0)
            return VideoFramePlanes();
        return result;
    }
    case VideoFrameFormat::UYVY:
    case VideoFrameFormat::YUYV:
        // Mirroring keeps the size, so the RGB32 target has the picture's own resolution.
        return throughRgb32(planes, format, format.m_resolution, [&](const VideoFramePlanes &s, VideoFramePlanes &d) {
            return libyuv::ARGBMirror(s.m_data[0], s.m_strides[0], d.m_data[0], d.m_strides[0], w, h);
        });
    default:
        return VideoFramePlanes();
    }
}

VideoFramePlanes VideoFrameRotator::rotate(const VideoFramePlanes &planes, VideoFrameFormat format,
                                           VideoFrameFormat *outFormat, Transform::RotateAngle angle)
{
    const libyuv::RotationMode mode = rotationMode(angle);
    // transformed() skips the call when there is no rotation; here it gives invalid planes and
    // leaves outFormat untouched.
    if (mode == libyuv::kRotate0)
        return VideoFramePlanes();
    const int w = format.m_resolution.width();
    const int h = format.m_resolution.height();
    const QSize size = rotatedSize(format.m_resolution, angle);
    switch (format.m_pixelFormat) {
    case VideoFrameFormat::NV12:
    case VideoFrameFormat::NV21: {
        *outFormat = VideoFrameFormat(VideoFrameFormat::YUV420P, size);
        // The split-and-rotate calls below write U and V to separate planes, so the result is
        // YUV420P and not the source format.
        VideoFramePlanes result = VideoFramePlanes::createFrom(*outFormat);
        if (!result.isValid())
            return result;
        libyuv::RotatePlane(planes.m_data[0], planes.m_strides[0], result.m_data[0], result.m_strides[0], w, h, mode);
        // a receives the first byte of each pair and b the second. NV12 stores U first, so a is
        // plane 1; NV21 stores V first, so a is plane 2.
        const bool uFirst = format.m_pixelFormat == VideoFrameFormat::NV12;
        uchar *a = result.m_data[uFirst ? 1 : 2];
        uchar *b = result.m_data[uFirst ? 2 : 1];
        const int sa = result.m_strides[uFirst ? 1 : 2];
        const int sb = result.m_strides[uFirst ? 2 : 1];
        const uchar *uv = planes.m_data[1];
        const int suv = planes.m_strides[1];
        // The sizes given are those of the source before the turn: for 640x480 that is 320x240
        // pairs, written as 240x320 planes for 90 or 270 degrees.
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
            // Taken from the source format, because RotatePlane wants the plane size before the
            // turn.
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
        // The target has swapped sides for quarter turns, while w and h stay those of the source.
        return throughRgb32(planes, format, size, [&](const VideoFramePlanes &s, VideoFramePlanes &d) {
            return libyuv::ARGBRotate(s.m_data[0], s.m_strides[0], d.m_data[0], d.m_strides[0], w, h, mode);
        });
    default:
        return VideoFramePlanes();
    }
}

VideoFramePlanes VideoFrameCroper::crop(const VideoFramePlanes &planes, VideoFrameFormat format,
                                        VideoFrameFormat *outFormat, const QRect &region)
{
    *outFormat = VideoFrameFormat(format.m_pixelFormat, region.size());
    if (format.m_pixelFormat == VideoFrameFormat::Invalid || format.m_pixelFormat == VideoFrameFormat::JPEG)
        return VideoFramePlanes();
    VideoFramePlanes result = VideoFramePlanes::createFrom(*outFormat);
    if (!result.isValid())
        return VideoFramePlanes();
    for (int i = 0; i < outFormat->planeCount(); ++i) {
        const QSize planeSize = format.resolutionPerPlane(i);
        // Ratio between the picture and this plane: 1 for a full-size plane, 2 for a halved one.
        const double xs = double(format.m_resolution.width()) / planeSize.width();
        const double ys = double(format.m_resolution.height()) / planeSize.height();
        // Whole lines to skip plus the bytes within the line. With region (8, 6), a halved plane
        // with stride 320 and 1 byte per pixel starts at 3 * 320 + 4 = 964.
        const qint64 offset = qint64(std::trunc((region.top() / ys) * planes.m_strides[i]))
                              + qint64(std::trunc(format.bytesPerPixel(i) * (region.left() / xs)));
        // Copies only the region's bytes of each line, while source and target each advance by
        // their own stride, since the two can differ.
        libyuv::CopyPlane(planes.m_data[i] + offset, planes.m_strides[i], result.m_data[i], result.m_strides[i],
                          outFormat->bytesPerLine(i), outFormat->linesPerPlane(i));
    }
    return result;
}

VideoFramePlanes VideoFrameResizer::resize(const VideoFramePlanes &planes, VideoFrameFormat format,
                                           VideoFrameFormat *outFormat, const QSize &size)
{
    *outFormat = VideoFrameFormat(format.m_pixelFormat, size);
    const int w = format.m_resolution.width();
    const int h = format.m_resolution.height();
    const int dw = size.width();
    const int dh = size.height();
    const uchar *const *p = planes.m_data;
    const int *ps = planes.m_strides;
    switch (format.m_pixelFormat) {
    case VideoFrameFormat::RGB32:
    case VideoFrameFormat::NV12:
    case VideoFrameFormat::NV21:
    case VideoFrameFormat::YUV420P:
        break;
    // Packed 4:2:2 and JPEG end here; VideoFrameDataImpl::scale() converts the former to NV12 and
    // rejects the latter beforehand.
    default:
        return VideoFramePlanes();
    }
    VideoFramePlanes result = VideoFramePlanes::createFrom(*outFormat);
    if (!result.isValid())
        return VideoFramePlanes();
    uchar **q = result.m_data;
    const int *qs = result.m_strides;
    int r = -1;
    // The box filter averages source pixels when shrinking. Width and height are scaled
    // independently, so the aspect ratio is whatever size asks for. NV21 shares the NV12 call,
    // since UV pairs are scaled without regard to which byte is U.
    if (format.m_pixelFormat == VideoFrameFormat::RGB32)
        r = libyuv::ARGBScale(p[0], ps[0], w, h, q[0], qs[0], dw, dh, libyuv::kFilterBox);
    else if (format.m_pixelFormat == VideoFrameFormat::YUV420P)
        r = libyuv::I420Scale(p[0], ps[0], p[1], ps[1], p[2], ps[2], w, h, q[0], qs[0], q[1], qs[1], q[2], qs[2], dw,
                              dh, libyuv::kFilterBox);
    else
        r = libyuv::NV12Scale(p[0], ps[0], p[1], ps[1], w, h, q[0], qs[0], q[1], qs[1], dw, dh, libyuv::kFilterBox);
    return r == 0 ? std::move(result) : VideoFramePlanes();
}

} // namespace av_media_kit_entities_impl
