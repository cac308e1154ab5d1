/*
 * Brings a frame to an exact size without distorting it: equal aspect ratios need just a scale,
 * others a centred crop first. The result keeps the timestamp and key frame flag of the source,
 * and a frame that already has the size is returned as it is.
 */
#include "impl/VideoFrameFitter.h"

#include "VideoFrameData.h"

#include <QRect>
#include <QtNumeric>

#include <cmath>

namespace web_cam_kit_impl {

using av_media_kit::VideoFrame;
using av_media_kit::VideoFrameDataPtr;

VideoFrame VideoFrameFitter::fitVideoFrameToResolution(const VideoFrame &videoFrame, const QSize &resolution)
{
    const VideoFrameDataPtr data = videoFrame.m_videoFrameData;
    if (!data || resolution.width() <= 0 || resolution.height() <= 0)
        return VideoFrame();
    const QSize size = data->videoFrameFormat().m_resolution;
    if (size == resolution)
        return videoFrame;
    if (size.width() <= 0 || size.height() <= 0)
        return VideoFrame();
    const double t = double(resolution.width()) / resolution.height();
    const double s = double(size.width()) / size.height();
    VideoFrameDataPtr result;
    if (qFuzzyCompare(t, s)) {
        result = data->scale(resolution);
    } else {
        QRect region;
        // A wider target loses rows, a narrower one columns. From 640x480 to 1280x720, ch is 360
        // and y is 60, so rows 60 to 419 stay. From 1280x720 to 640x480, cw is 960 and x is 160,
        // so columns 160 to 1119 stay.
        if (t > s) {
            const int ch = int(std::round(size.width() / t));
            const int y = (size.height() - ch) / 2;
            region = QRect(QPoint(0, y), QPoint(size.width() - 1, y + ch - 1));
        } else {
            const int cw = int(std::round(size.height() * t));
            const int x = (size.width() - cw) / 2;
            region = QRect(QPoint(x, 0), QPoint(x + cw - 1, size.height() - 1));
        }
        const VideoFrameDataPtr cropped = data->crop(region);
        if (cropped)
            result = cropped->scale(resolution);
    }
    if (!result)
        return VideoFrame();
    return VideoFrame(result, videoFrame.m_timestamp, videoFrame.m_isKeyFrame);
}

} // namespace web_cam_kit_impl
