#pragma once

#include <QDebug>
#include <QSize>

namespace av_media_kit {

// The format of a raw picture and the geometry of its planes.
class VideoFrameFormat
{
public:
    // Columns: enumerator, debug name, plane count, then per plane (up to three) the
    // bytes per pixel and whether it is a chroma plane halved in both directions.
    // JPEG is one compressed image: one plane of 0 bytes per line and one line.
#define OMBRIX_VIDEO_PIXEL_FORMATS(X)                                        \
    X(RGB32, "RGB32", 1, 4, false, 0, false, 0, false)                        \
    X(UYVY, "UYUV", 1, 2, false, 0, false, 0, false)                          \
    X(YUYV, "YUYV", 1, 2, false, 0, false, 0, false)                          \
    X(NV12, "NV12", 2, 1, false, 2, true, 0, false)                           \
    X(NV21, "NV21", 2, 1, false, 2, true, 0, false)                           \
    X(YUV420P, "YUV420P", 3, 1, false, 1, true, 1, true)                      \
    X(JPEG, "JPEG", 1, 0, false, 0, false, 0, false)

    enum PixelFormat : int {
        Invalid = 0,
#define OMBRIX_VIDEO_PIXEL_FORMAT_ENUM(name, ...) name,
        OMBRIX_VIDEO_PIXEL_FORMATS(OMBRIX_VIDEO_PIXEL_FORMAT_ENUM)
#undef OMBRIX_VIDEO_PIXEL_FORMAT_ENUM
    };

    VideoFrameFormat() = default;
    VideoFrameFormat(PixelFormat pixelFormat, const QSize &resolution);

    bool isValid() const;
    int planeCount() const;
    bool containsPlane(int plane) const;
    int bytesPerLine(int plane) const;
    int bytesPerPixel(int plane) const;
    int linesPerPlane(int plane) const;
    QSize resolutionPerPlane(int plane) const;

    static const char *pixelFormatName(PixelFormat pixelFormat);

    bool operator==(const VideoFrameFormat &other) const
    {
        return m_pixelFormat == other.m_pixelFormat && m_resolution == other.m_resolution;
    }
    bool operator!=(const VideoFrameFormat &other) const { return !(*this == other); }

    PixelFormat m_pixelFormat = Invalid;
    QSize m_resolution = QSize(-1, -1);
};

QDebug operator<<(QDebug debug, const VideoFrameFormat &format);

} // namespace av_media_kit
