/*
 * Copies a rectangle out of a picture into newly created planes, plane by plane, after working out
 * where the rectangle starts in each.
 */
#include "impl/VideoFrameCroper.h"

#include <libyuv/planar_functions.h>

#include <cmath>

namespace av_media_kit_entities_impl {

using av_media_kit::VideoFrameFormat;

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
        const double xs = double(format.m_resolution.width()) / planeSize.width();
        const double ys = double(format.m_resolution.height()) / planeSize.height();
        // The region is in picture pixels, so it is divided by the plane's subsampling. In a plane
        // of half width and height, region (20, 10) starts at row 5, column 10; with stride 640
        // and 1 byte per pixel that is 3200 + 10 = 3210.
        const qint64 offset = qint64(std::trunc((region.top() / ys) * planes.m_strides[i]))
                              + qint64(std::trunc(format.bytesPerPixel(i) * (region.left() / xs)));
        libyuv::CopyPlane(planes.m_data[i] + offset, planes.m_strides[i], result.m_data[i], result.m_strides[i],
                          outFormat->bytesPerLine(i), outFormat->linesPerPlane(i));
    }
    return result;
}

} // namespace av_media_kit_entities_impl
