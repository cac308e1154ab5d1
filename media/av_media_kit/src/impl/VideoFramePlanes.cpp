/*
 * Manages the memory behind a picture's planes: aligned allocation, deep copies, checked copies of
 * foreign data and borrowed image pixels. The release function marks ownership; the allocating
 * factories set it before their loops, so an early return frees the planes made so far. Planes are
 * filled from index 0 without gaps, and both the deep copy and `FreeMemory` stop at the first null
 * pointer.
 */
#include "impl/VideoFramePlanes.h"

#include "VideoFrameData.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <cstring>
#include <utility>

namespace av_media_kit_entities_impl {

using av_media_kit::VideoFrameData;
using av_media_kit::VideoFrameFormat;

// The members start out empty, so the swap leaves `other` without planes and without a release
// function.
VideoFramePlanes::VideoFramePlanes(VideoFramePlanes &&other) noexcept
{
    swap(other);
}

// The previous planes move into `other` and are released when that object is destroyed, not here.
VideoFramePlanes &VideoFramePlanes::operator=(VideoFramePlanes &&other) noexcept
{
    if (this != &other)
        swap(other);
    return *this;
}

VideoFramePlanes::~VideoFramePlanes()
{
    if (m_release)
        m_release(this);
}

void VideoFramePlanes::swap(VideoFramePlanes &other) noexcept
{
    for (int i = 0; i < MaxPlanes; ++i) {
        std::swap(m_data[i], other.m_data[i]);
        std::swap(m_sizes[i], other.m_sizes[i]);
        std::swap(m_strides[i], other.m_strides[i]);
    }
    // Has to travel with the pointers, or borrowed pixels would be freed and owned ones leaked.
    std::swap(m_release, other.m_release);
}

void VideoFramePlanes::FreeMemory(VideoFramePlanes *planes)
{
    for (int i = 0; i < MaxPlanes && planes->m_data[i]; ++i) {
        std::free(planes->m_data[i]);
        planes->m_data[i] = nullptr;
        planes->m_sizes[i] = 0;
        planes->m_strides[i] = 0;
    }
}

uchar *VideoFramePlanes::AllocMemory(int size)
{
    void *memory = nullptr;
    // Aligns to 32 bytes; memory from `posix_memalign` is released with plain `free`, as
    // `FreeMemory` does.
    if (size <= 0 || posix_memalign(&memory, 32, size_t(size)) != 0)
        return nullptr;
    return static_cast<uchar *>(memory);
}

// Judges by the first non-null plane alone and does not check that the number of planes suits a
// format.
bool VideoFramePlanes::isValid() const
{
    for (int i = 0; i < MaxPlanes; ++i) {
        if (m_data[i])
            return m_strides[i] >= 1 && m_sizes[i] >= 1;
    }
    return false;
}

VideoFramePlanes VideoFramePlanes::createFrom(const VideoFramePlanes &other)
{
    VideoFramePlanes result;
    result.m_release = &FreeMemory;
    for (int i = 0; i < MaxPlanes && other.m_data[i]; ++i) {
        uchar *memory = AllocMemory(other.m_sizes[i]);
        if (!memory)
            return VideoFramePlanes();
        std::memcpy(memory, other.m_data[i], size_t(other.m_sizes[i]));
        result.m_data[i] = memory;
        result.m_sizes[i] = other.m_sizes[i];
        result.m_strides[i] = other.m_strides[i];
    }
    return result;
}

static bool withinBound(const VideoFrameFormat &format)
{
    return format.isValid() && format.m_resolution.width() <= VideoFrameData::MaxDimension
           && format.m_resolution.height() <= VideoFrameData::MaxDimension;
}

VideoFramePlanes VideoFramePlanes::createFrom(const VideoFrameFormat &format)
{
    VideoFramePlanes result;
    if (!withinBound(format))
        return result;
    result.m_release = &FreeMemory;
    for (int i = 0; i < format.planeCount() && i < MaxPlanes; ++i) {
        const int stride = format.bytesPerLine(i);
        const int size = stride * format.linesPerPlane(i);
        uchar *memory = AllocMemory(size);
        if (!memory)
            return VideoFramePlanes();
        result.m_data[i] = memory;
        result.m_sizes[i] = size;
        result.m_strides[i] = stride;
    }
    return result;
}

VideoFramePlanes VideoFramePlanes::createFrom(const VideoFrameFormat &format, const VideoFramePlanes &source)
{
    VideoFramePlanes result;
    if (!withinBound(format) || format.planeCount() > MaxPlanes)
        return result;
    result.m_release = &FreeMemory;
    for (int i = 0; i < format.planeCount(); ++i) {
        const qint64 min = format.bytesPerLine(i);
        const qint64 lines = format.linesPerPlane(i);
        // 64-bit arithmetic keeps the products below from overflowing before they are compared
        // with the `int` limit.
        const qint64 givenSize = source.m_sizes[i];
        if (!source.m_data[i] || min <= 0 || lines <= 0 || givenSize < min * lines)
            return VideoFramePlanes();
        const qint64 givenStride = source.m_strides[i];
        // A zero stride means tightly packed lines, and the sign of a negative one is dropped.
        const qint64 stride = givenStride != 0 ? std::abs(givenStride) : min;
        if (stride < min)
            return VideoFramePlanes();
        const qint64 needed = stride * lines;
        // The last line may lack its padding. With min 640, stride 704 and 480 lines, a full plane
        // needs 337920 bytes, but 704 * 479 + 640 = 337856 is accepted too; other sizes below the
        // full one are refused.
        if (givenSize < needed && givenSize != stride * (lines - 1) + min)
            return VideoFramePlanes();
        if (needed > std::numeric_limits<int>::max())
            return VideoFramePlanes();
        uchar *memory = AllocMemory(int(needed));
        if (!memory)
            return VideoFramePlanes();
        const qint64 copied = std::min(givenSize, needed);
        std::memcpy(memory, source.m_data[i], size_t(copied));
        // Clears the padding missing from the last line, 64 bytes in the example above, so the new
        // plane has its full size.
        if (copied < needed)
            std::memset(memory + copied, 0, size_t(needed - copied));
        result.m_data[i] = memory;
        result.m_sizes[i] = int(needed);
        result.m_strides[i] = int(stride);
    }
    return result;
}

VideoFramePlanes VideoFramePlanes::createFrom(const QImage &image)
{
    VideoFramePlanes result;
    result.attach(image);
    return result;
}

// Sets no release function, so the image's pixels must outlive this object. The cast only fits the
// member type; planes attached this way are for reading.
void VideoFramePlanes::attach(const QImage &image)
{
    if (m_release || m_data[0])
        return;
    m_data[0] = const_cast<uchar *>(image.constBits());
    m_strides[0] = int(image.bytesPerLine());
    m_sizes[0] = int(image.sizeInBytes());
}

void VideoFramePlanes::attachWritable(QImage &image)
{
    if (m_release || m_data[0])
        return;
    // `bits()` detaches a shared image first, so writing here leaves other copies of the image
    // unchanged.
    m_data[0] = image.bits();
    m_strides[0] = int(image.bytesPerLine());
    m_sizes[0] = int(image.sizeInBytes());
}

} // namespace av_media_kit_entities_impl
