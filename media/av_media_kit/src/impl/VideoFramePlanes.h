#pragma once

#include "VideoFrameFormat.h"

#include <QImage>

namespace av_media_kit_entities_impl {

// The planes of one picture. Owns its memory when a release function is set; else it
// borrows the pixels of an image. Move-only.
class VideoFramePlanes
{
public:
    static constexpr int MaxPlanes = 8;
    using ReleaseFunction = void (*)(VideoFramePlanes *);

    VideoFramePlanes() = default;
    VideoFramePlanes(VideoFramePlanes &&other) noexcept;
    VideoFramePlanes &operator=(VideoFramePlanes &&other) noexcept;
    VideoFramePlanes(const VideoFramePlanes &) = delete;
    VideoFramePlanes &operator=(const VideoFramePlanes &) = delete;
    ~VideoFramePlanes();

    // Deep copy of every plane.
    static VideoFramePlanes createFrom(const VideoFramePlanes &other);
    // Fresh planes of the format's natural geometry; none for an invalid format or
    // one larger than the picture bound.
    static VideoFramePlanes createFrom(const av_media_kit::VideoFrameFormat &format);
    // Copy of the given planes checked against the format's geometry; invalid when a
    // plane is too short or a stride too small.
    static VideoFramePlanes createFrom(const av_media_kit::VideoFrameFormat &format, const VideoFramePlanes &source);
    // Borrows the image's pixels (plane 0).
    static VideoFramePlanes createFrom(const QImage &image);
    // Borrows the image's pixels when the block owns nothing.
    void attach(const QImage &image);
    // Borrows writable pixels of the image as the target of a conversion.
    void attachWritable(QImage &image);

    bool isValid() const;
    bool ownsMemory() const { return m_release != nullptr; }

    static void FreeMemory(VideoFramePlanes *planes);
    static uchar *AllocMemory(int size);

    uchar *m_data[MaxPlanes] = {};
    int m_sizes[MaxPlanes] = {};
    int m_strides[MaxPlanes] = {};
    ReleaseFunction m_release = nullptr;

private:
    void swap(VideoFramePlanes &other) noexcept;
};

} // namespace av_media_kit_entities_impl
