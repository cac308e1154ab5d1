/*
 * Mirrors a picture left to right into freshly allocated planes, choosing the libyuv call by pixel
 * format. Planar and semi-planar pictures are mirrored plane by plane, RGB32 in one call, and UYVY
 * and YUYV go through `throughRgb32`. The output format is written first, so it is set even when
 * invalid planes come back.
 */
#include "impl/VideoFrameMirrorer.h"

#include "impl/VideoFramePackedTurn.h"

#include <libyuv/planar_functions.h>

namespace av_media_kit_entities_impl {

using av_media_kit::VideoFrameFormat;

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
        // Reverses whole chroma pairs and keeps the byte order inside each, so one call serves
        // NV12 and NV21. A bytewise mirror would turn U0 V0 U1 V1 into V1 U1 V0 U0 and swap the
        // two colour channels.
        libyuv::MirrorUVPlane(planes.m_data[1], planes.m_strides[1], result.m_data[1], result.m_strides[1], w / 2,
                              h / 2);
        return result;
    }
    case VideoFrameFormat::YUV420P: {
        VideoFramePlanes result = VideoFramePlanes::createFrom(format);
        if (!result.isValid())
            return result;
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
        // Two neighbouring pixels share one U and one V here, so lines can't be reversed pixel by
        // pixel in place; RGB32 gives each pixel its own colour.
        return throughRgb32(planes, format, format.m_resolution, [&](const VideoFramePlanes &s, VideoFramePlanes &d) {
            return libyuv::ARGBMirror(s.m_data[0], s.m_strides[0], d.m_data[0], d.m_strides[0], w, h);
        });
    default:
        return VideoFramePlanes();
    }
}

} // namespace av_media_kit_entities_impl
