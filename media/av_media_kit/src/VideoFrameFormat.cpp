/*
 * Answers questions about plane layout from one table, generated from the same macro list as the
 * PixelFormat enumerators. infoOf() finds the row of a format, and the plane queries check
 * containsPlane() first, so that their lookup cannot yield null. An unknown format or plane is
 * reported as -1 or QSize(-1, -1).
 */
#include "VideoFrameFormat.h"

namespace av_media_kit {

namespace {

struct PlaneInfo
{
    // Counted at the plane's own resolution: 2 for the chroma of NV12, one pair for each halved
    // position.
    int bytesPerPixel;
    bool halved;
};

struct PixelFormatInfo
{
    const char *name;
    int planeCount;
    // Entries from planeCount on are zero fillers.
    PlaneInfo planes[3];
};

// Rows follow the enumerators in order, and Invalid has none; infoOf() relies on both.
constexpr PixelFormatInfo kPixelFormats[] = {
#define OMBRIX_VIDEO_PIXEL_FORMAT_INFO(name, text, count, b0, h0, b1, h1, b2, h2) \
    {text, count, {{b0, h0}, {b1, h1}, {b2, h2}}},
    OMBRIX_VIDEO_PIXEL_FORMATS(OMBRIX_VIDEO_PIXEL_FORMAT_INFO)
#undef OMBRIX_VIDEO_PIXEL_FORMAT_INFO
};
constexpr int kPixelFormatCount = int(sizeof(kPixelFormats) / sizeof(kPixelFormats[0]));

const PixelFormatInfo *infoOf(VideoFrameFormat::PixelFormat format)
{
    // Enumerators start at 1 after Invalid: RGB32 is 1 and reads row 0, JPEG is 7 and reads row 6,
    // while Invalid gives -1 and ends as null.
    const int index = int(format) - 1;
    return index >= 0 && index < kPixelFormatCount ? &kPixelFormats[index] : nullptr;
}

} // namespace

VideoFrameFormat::VideoFrameFormat(PixelFormat pixelFormat, const QSize &resolution)
    : m_pixelFormat(pixelFormat), m_resolution(resolution)
{
}

bool VideoFrameFormat::isValid() const
{
    return infoOf(m_pixelFormat) && m_resolution.width() > 0 && m_resolution.height() > 0;
}

int VideoFrameFormat::planeCount() const
{
    const PixelFormatInfo *info = infoOf(m_pixelFormat);
    return info ? info->planeCount : -1;
}

bool VideoFrameFormat::containsPlane(int plane) const
{
    return plane >= 0 && infoOf(m_pixelFormat) && plane < planeCount();
}

QSize VideoFrameFormat::resolutionPerPlane(int plane) const
{
    if (!containsPlane(plane))
        return QSize(-1, -1);
    // Integer division rounds down, so a 641x481 picture reports chroma planes of 320x240.
    if (infoOf(m_pixelFormat)->planes[plane].halved)
        return QSize(m_resolution.width() / 2, m_resolution.height() / 2);
    return m_resolution;
}

int VideoFrameFormat::bytesPerPixel(int plane) const
{
    return containsPlane(plane) ? infoOf(m_pixelFormat)->planes[plane].bytesPerPixel : -1;
}

int VideoFrameFormat::bytesPerLine(int plane) const
{
    if (!containsPlane(plane))
        return -1;
    // At 640x480 the NV12 chroma plane has 320 pairs of 2 bytes, thus 640 bytes a line, like its
    // luma.
    const PlaneInfo &info = infoOf(m_pixelFormat)->planes[plane];
    // A plane of interleaved chroma pairs spans the full width.
    if (info.halved && info.bytesPerPixel == 2)
        return m_resolution.width();
    // At a width of 640, RGB32 gives 2560 and a YUV420P chroma plane 320; JPEG gives 0.
    return info.bytesPerPixel * resolutionPerPlane(plane).width();
}

int VideoFrameFormat::linesPerPlane(int plane) const
{
    if (!containsPlane(plane))
        return -1;
    // Without this case a JPEG would report its picture height.
    if (m_pixelFormat == JPEG)
        return 1;
    return resolutionPerPlane(plane).height();
}

const char *VideoFrameFormat::pixelFormatName(PixelFormat pixelFormat)
{
    const PixelFormatInfo *info = infoOf(pixelFormat);
    // The empty name is not a null pointer, so it can be printed unchecked.
    return info ? info->name : "";
}

QDebug operator<<(QDebug debug, const VideoFrameFormat &format)
{
    QDebugStateSaver saver(debug);
    debug << "Pixel Format: " << VideoFrameFormat::pixelFormatName(format.m_pixelFormat)
          << ", Frame Size: " << format.m_resolution;
    return debug;
}

} // namespace av_media_kit
