/*
 * Translates between V4L2 structures and the kit's own format types. One table maps pixel formats
 * in both directions, cameraFrameFormat reads what the driver is set to now, and
 * nativeFrameFormats lists what it offers. Pixel formats outside the table are treated as
 * unsupported: the current format becomes null and the list omits them. No state is kept between
 * calls, and the descriptor stays the caller's.
 */
#include "impl/linux/V4L2VideoFrameUtil.h"

#include "V4L2DeviceIo.h"

#include <QDebug>

#include <cerrno>
#include <climits>
#include <cstring>

#include <linux/videodev2.h>

namespace web_cam_kit_impl {

using av_media_kit::FrameRate;
using av_media_kit::VideoFrameFormat;

namespace {

struct PixelFormatCode
{
    quint32 code;
    VideoFrameFormat::PixelFormat pixelFormat;
};

// Searched from either side, so each code and each pixel format should appear once; with a
// duplicate the first entry would win. A format added here becomes visible to enumeration and can
// be requested.
constexpr PixelFormatCode kPixelFormatCodes[] = {
    {V4L2_PIX_FMT_UYVY, VideoFrameFormat::UYVY}, {V4L2_PIX_FMT_YUYV, VideoFrameFormat::YUYV},
    {V4L2_PIX_FMT_NV12, VideoFrameFormat::NV12}, {V4L2_PIX_FMT_NV21, VideoFrameFormat::NV21},
    {V4L2_PIX_FMT_MJPEG, VideoFrameFormat::JPEG},
};

// A driver that never ends an enumeration cannot hang the camera thread.
constexpr quint32 kMaxEnumerationIndex = 1024;

} // namespace

VideoFrameFormat::PixelFormat V4L2VideoFrameUtil::v4l2ToVideoPixelFormat(quint32 code)
{
    for (const PixelFormatCode &entry : kPixelFormatCodes) {
        if (entry.code == code)
            return entry.pixelFormat;
    }
    return VideoFrameFormat::Invalid;
}

// Returns 0 for a format outside the table, which matches none of the codes in it.
quint32 V4L2VideoFrameUtil::videoTov4l2PixelFormat(VideoFrameFormat::PixelFormat pixelFormat)
{
    for (const PixelFormatCode &entry : kPixelFormatCodes) {
        if (entry.pixelFormat == pixelFormat)
            return entry.code;
    }
    return 0;
}

// V4L2CameraContext calls this after setting a format, to learn what the driver really chose. A
// null result makes its buffer setup fail.
CameraFrameFormat V4L2VideoFrameUtil::cameraFrameFormat(qintptr fd)
{
    V4L2DeviceIo *io = V4L2DeviceIo::instance();
    v4l2_format format;
    std::memset(&format, 0, sizeof(format));
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (io->ioctl(int(fd), VIDIOC_G_FMT, &format) < 0) {
        qDebug().noquote() << "Failed to fetch Camera Frame format: " + QString::fromLocal8Bit(strerror(errno));
        return CameraFrameFormat();
    }
    const VideoFrameFormat::PixelFormat pixelFormat = v4l2ToVideoPixelFormat(format.fmt.pix.pixelformat);
    if (pixelFormat == VideoFrameFormat::Invalid)
        return CameraFrameFormat();
    v4l2_streamparm parm;
    std::memset(&parm, 0, sizeof(parm));
    parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    FrameRate rate;
    // A driver without rate support is tolerated: the rate stays default-constructed and the
    // format is still returned. Numerator and denominator trade places because the driver reports
    // seconds per frame, so 1/30 becomes 30/1.
    if (io->ioctl(int(fd), VIDIOC_G_PARM, &parm) == 0)
        rate = FrameRate::createFrom(parm.parm.capture.timeperframe.denominator,
                                     parm.parm.capture.timeperframe.numerator);
    // The driver's sides are unsigned, so they are capped at INT_MAX to keep the conversion to int
    // from turning negative.
    const QSize size(int(qMin<quint32>(format.fmt.pix.width, INT_MAX)), int(qMin<quint32>(format.fmt.pix.height, INT_MAX)));
    return CameraFrameFormat(VideoFrameFormat(pixelFormat, size), rate);
}

// Walks three nested enumerations: pixel formats, the sizes of each, and the frame intervals of
// each size. One entry results per combination, so a format with 2 sizes at 3 rates each gives 6.
// Each level ends when the driver rejects the next index, and an empty list means that nothing
// usable was reported.
QList<CameraFrameFormat> V4L2VideoFrameUtil::nativeFrameFormats(qintptr fd)
{
    V4L2DeviceIo *io = V4L2DeviceIo::instance();
    QList<CameraFrameFormat> formats;
    v4l2_fmtdesc description;
    std::memset(&description, 0, sizeof(description));
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (description.index = 0; description.index < kMaxEnumerationIndex && io->ioctl(int(fd), VIDIOC_ENUM_FMT, &description) == 0; ++description.index) {
        const VideoFrameFormat::PixelFormat pixelFormat = v4l2ToVideoPixelFormat(description.pixelformat);
        if (pixelFormat == VideoFrameFormat::Invalid)
            continue;
        v4l2_frmsizeenum sizes;
        // Zeroed anew for each pixel format, so that nothing the driver wrote for the previous one
        // carries over.
        std::memset(&sizes, 0, sizeof(sizes));
        sizes.pixel_format = description.pixelformat;
        for (sizes.index = 0; sizes.index < kMaxEnumerationIndex && io->ioctl(int(fd), VIDIOC_ENUM_FRAMESIZES, &sizes) == 0; ++sizes.index) {
            // Stepwise and continuous types describe a range and fill another member of the union,
            // so reading "discrete" from them would give wrong sizes. The same holds for the
            // intervals below.
            if (sizes.type != V4L2_FRMSIZE_TYPE_DISCRETE)
                continue;
            v4l2_frmivalenum intervals;
            std::memset(&intervals, 0, sizeof(intervals));
            intervals.pixel_format = description.pixelformat;
            intervals.width = sizes.discrete.width;
            intervals.height = sizes.discrete.height;
            for (intervals.index = 0; intervals.index < kMaxEnumerationIndex && io->ioctl(int(fd), VIDIOC_ENUM_FRAMEINTERVALS, &intervals) == 0;
                 ++intervals.index) {
                if (intervals.type != V4L2_FRMIVAL_TYPE_DISCRETE)
                    continue;
                const CameraFrameFormat format(
                    VideoFrameFormat(pixelFormat, QSize(int(qMin<quint32>(sizes.discrete.width, INT_MAX)),
                                                        int(qMin<quint32>(sizes.discrete.height, INT_MAX)))),
                    FrameRate::createFrom(intervals.discrete.denominator, intervals.discrete.numerator));
                // Drivers can report the same combination twice, and two V4L2 entries can share a
                // pixel format. The first occurrence stays, which preserves the driver's order for
                // the stable sorts in findNearestNativeFormat.
                if (!formats.contains(format))
                    formats.append(format);
            }
        }
    }
    return formats;
}

} // namespace web_cam_kit_impl
