/*
 * Scales a picture to a requested size with libyuv's box filter and returns new planes in the same
 * pixel format. The output format is set before anything is checked, and unsupported formats are
 * turned away before memory is allocated.
 */
#include "impl/VideoFrameResizer.h"

#include <libyuv/scale.h>
#include <libyuv/scale_argb.h>

#include <cmath>

namespace av_media_kit_entities_impl {

using av_media_kit::VideoFrameFormat;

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
    default:
        return VideoFramePlanes();
    }
    VideoFramePlanes result = VideoFramePlanes::createFrom(*outFormat);
    if (!result.isValid())
        return VideoFramePlanes();
    uchar **q = result.m_data;
    const int *qs = result.m_strides;
    // NV21 shares the NV12 call: chroma pairs are scaled as units, so the order of U and V inside
    // them carries over unchanged.
    int r = -1;
    if (format.m_pixelFormat == VideoFrameFormat::RGB32)
        r = libyuv::ARGBScale(p[0], ps[0], w, h, q[0], qs[0], dw, dh, libyuv::kFilterBox);
    else if (format.m_pixelFormat == VideoFrameFormat::YUV420P)
        r = libyuv::I420Scale(p[0], ps[0], p[1], ps[1], p[2], ps[2], w, h, q[0], qs[0], q[1], qs[1], q[2], qs[2], dw,
                              dh, libyuv::kFilterBox);
    else
        r = libyuv::NV12Scale(p[0], ps[0], p[1], ps[1], w, h, q[0], qs[0], q[1], qs[1], dw, dh, libyuv::kFilterBox);
    // The type is move-only, so the conditional needs `std::move` to build its result from the
    // local; a failed scale frees the new planes.
    return r == 0 ? std::move(result) : VideoFramePlanes();
}

} // namespace av_media_kit_entities_impl
