/*
 * Holds one picture as planes plus a format and derives new pictures from it. The createFrom()
 * functions take caller memory or a QImage, check it and end in a VideoFrameDataImpl;
 * convertToFormat(), crop() and scale() leave the object's planes as they are and return new data,
 * or an empty pointer on failure. Their results pass through fromPlanes(), which turns invalid
 * planes into that empty pointer. toImage() fills a cached image under a mutex.
 */
#include "impl/VideoFrameDataImpl.h"

#include "impl/VideoFrameCroper.h"
#include "impl/VideoFrameMirrorer.h"
#include "impl/VideoFrameResizer.h"
#include "impl/VideoFrameRotator.h"
#include "impl/VideoFramePixelFormatConverter.h"

#include <QBuffer>
#include <QDebug>
#include <QImageReader>
#include <QMutexLocker>

namespace av_media_kit_entities_impl {

using av_media_kit::Transform;
using av_media_kit::VideoFrameData;
using av_media_kit::VideoFrameDataPtr;
using av_media_kit::VideoFrameFormat;

VideoFrameDataImpl::VideoFrameDataImpl(const VideoFrameFormat &format, VideoFramePlanes &&planes)
    : m_format(format), m_planes(std::move(planes))
{
}

VideoFrameDataImpl::~VideoFrameDataImpl()
{
    m_image = QImage();
}

int VideoFrameDataImpl::dataSize() const
{
    int size = 0;
    for (int i = 0; i < m_format.planeCount(); ++i)
        size += bytesPerPlane(i);
    return size;
}

int VideoFrameDataImpl::bytesPerLine(int plane) const
{
    // A plane the format lacks gives 0 without touching the stride array.
    return m_format.containsPlane(plane) ? m_planes.m_strides[plane] : 0;
}

int VideoFrameDataImpl::bytesPerPlane(int plane) const
{
    // Counts whole strides, so padding at the line ends is included: stride 704 with 480 lines
    // gives 337920 bytes.
    return m_format.containsPlane(plane) ? m_planes.m_strides[plane] * m_format.linesPerPlane(plane) : 0;
}

const uchar *VideoFrameDataImpl::bits(int plane) const
{
    return m_format.containsPlane(plane) ? m_planes.m_data[plane] : nullptr;
}

VideoFrameDataPtr VideoFrameDataImpl::fromPlanes(const VideoFrameFormat &format, VideoFramePlanes &&planes)
{
    if (!planes.isValid())
        return VideoFrameDataPtr();
    return std::make_shared<VideoFrameDataImpl>(format, std::move(planes));
}

VideoFrameDataPtr VideoFrameDataImpl::transformed(const VideoFrameFormat &format, const VideoFramePlanes &planes,
                                                  const Transform &transform)
{
    if (transform.isNull())
        return fromPlanes(format, VideoFramePlanes::createFrom(planes));
    VideoFrameFormat currentFormat = format;
    VideoFramePlanes rotated;
    // Points at the source until a rotation succeeds, then at rotated, which therefore has to stay
    // alive until mirroring is done.
    const VideoFramePlanes *current = &planes;
    if (transform.m_rotateAngle != Transform::Rotate0) {
        VideoFrameFormat rotatedFormat;
        rotated = VideoFrameRotator::rotate(*current, currentFormat, &rotatedFormat, transform.m_rotateAngle);
        if (!rotated.isValid())
            return VideoFrameDataPtr();
        // Rotation can change both size and pixel format, so mirroring must use the format it
        // returned.
        currentFormat = rotatedFormat;
        current = &rotated;
    }
    if (transform.m_isMirrored) {
        VideoFrameFormat mirroredFormat;
        VideoFramePlanes mirrored = VideoFrameMirrorer::mirror(*current, currentFormat, &mirroredFormat);
        return fromPlanes(mirroredFormat, std::move(mirrored));
    }
    return fromPlanes(currentFormat, std::move(rotated));
}

VideoFrameDataPtr VideoFrameDataImpl::convertToFormat(const VideoFrameFormat &format) const
{
    if (format.m_pixelFormat == VideoFrameFormat::JPEG) {
        qWarning() << "Conversion to JPEG format not supported";
        return VideoFrameDataPtr();
    }
    // Only the pixel format of the request counts; the picture keeps its own resolution.
    const VideoFrameFormat target(format.m_pixelFormat, m_format.m_resolution);
    return fromPlanes(target, VideoFramePixelFormatConverter::toPixelFormat(m_planes, m_format, format.m_pixelFormat));
}

VideoFrameDataPtr VideoFrameDataImpl::crop(const QRect &region) const
{
    if (m_format.m_pixelFormat == VideoFrameFormat::JPEG) {
        qWarning() << "Crop of JPEG format not supported";
        return VideoFrameDataPtr();
    }
    // Clearing the lowest bit rounds down to even values, which planes with halved chroma need.
    // Position (5, 7) with size 101x51 becomes (4, 6) with 100x50; a width of 1 becomes 0 and is
    // refused as empty.
    const QRect aligned(region.left() & ~1, region.top() & ~1, region.width() & ~1, region.height() & ~1);
    // Tested after rounding, on the region that is really copied, because the croper does no
    // bounds check of its own.
    if (aligned.isEmpty() || !QRect(QPoint(0, 0), m_format.m_resolution).contains(aligned)) {
        qWarning() << "Invalid crop region";
        return VideoFrameDataPtr();
    }
    VideoFrameFormat croppedFormat;
    VideoFramePlanes cropped = VideoFrameCroper::crop(m_planes, m_format, &croppedFormat, aligned);
    return fromPlanes(croppedFormat, std::move(cropped));
}

VideoFrameDataPtr VideoFrameDataImpl::scale(const QSize &size) const
{
    if (m_format.m_pixelFormat == VideoFrameFormat::JPEG) {
        qWarning() << "Scaling of JPEG format not supported";
        return VideoFrameDataPtr();
    }
    if (size.width() < 0 || size.height() < 0) {
        qWarning() << "Invalid size";
        return VideoFrameDataPtr();
    }
    // The resizer has no packed 4:2:2 path, so these go through NV12 and the result stays NV12.
    // The nested call cannot come back here, as its format is no longer packed.
    if (m_format.m_pixelFormat == VideoFrameFormat::UYVY || m_format.m_pixelFormat == VideoFrameFormat::YUYV) {
        const VideoFrameDataPtr nv12 = convertToFormat(VideoFrameFormat(VideoFrameFormat::NV12, m_format.m_resolution));
        return nv12 ? nv12->scale(size) : VideoFrameDataPtr();
    }
    // Rounded down for the halved chroma planes: 641x361 is scaled to 640x360.
    const QSize even(size.width() & ~1, size.height() & ~1);
    VideoFrameFormat scaledFormat;
    VideoFramePlanes scaled = VideoFrameResizer::resize(m_planes, m_format, &scaledFormat, even);
    return fromPlanes(scaledFormat, std::move(scaled));
}

QImage VideoFrameDataImpl::toImage() const
{
    // Guards m_image, which is built on the first call and shared by later ones; concurrent
    // callers wait instead of converting twice.
    QMutexLocker locker(&m_mutex);
    if (!m_image.isNull())
        return m_image;
    if (m_format.m_pixelFormat == VideoFrameFormat::JPEG || !m_format.isValid())
        return QImage();
    m_image = QImage(m_format.m_resolution, QImage::Format_RGB32);
    if (m_image.isNull())
        return QImage();
    VideoFramePlanes target;
    // The planes point into the image's own pixels, so the conversion writes straight into the
    // cache.
    target.attachWritable(m_image);
    if (!VideoFramePixelFormatConverter::toPixelFormat(m_planes, m_format, VideoFrameFormat::RGB32, &target)) {
        // Dropping the unfinished image keeps the cache null, so the next call tries again instead
        // of returning it.
        m_image = QImage();
        return QImage();
    }
    return m_image;
}

} // namespace av_media_kit_entities_impl

namespace av_media_kit {

using av_media_kit_entities_impl::VideoFrameDataImpl;
using av_media_kit_entities_impl::VideoFramePlanes;

namespace {

bool isImageFormatAccepted(QImage::Format format)
{
    // All three store a pixel as 32 bits with the colours in the same places, so their bytes can
    // be taken as RGB32 without conversion.
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}

// Decodes JPEG bytes, refusing pictures beyond the size bound before any pixel
// memory is allocated.
QImage decodeJpeg(const uchar *bytes, int size)
{
    // Wraps the caller's bytes without copying, so they must stay valid until the read below is
    // done.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), size);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize imageSize = reader.size();
    if (!imageSize.isValid() || imageSize.width() > VideoFrameData::MaxDimension
        || imageSize.height() > VideoFrameData::MaxDimension)
        return QImage();
    QImage image = reader.read();
    // Other results, such as 8-bit greyscale, are converted because createFrom() for a QImage
    // would turn them down.
    if (!image.isNull() && !isImageFormatAccepted(image.format()))
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

} // namespace

VideoFrameDataPtr VideoFrameData::createFrom(const VideoFrameFormat &format, const Transform &transform,
                                             int planeCount, const uchar *const *planes, const int *planeSizes,
                                             const int *planeStrides)
{
    if (!format.isValid() || !planes || !planeSizes || !planeStrides || planeCount < 1
        || planeCount > VideoFramePlanes::MaxPlanes || format.m_pixelFormat == VideoFrameFormat::Invalid)
        return VideoFrameDataPtr();
    if (format.m_pixelFormat == VideoFrameFormat::JPEG) {
        if (planeSizes[0] <= 0 || !planes[0])
            return VideoFrameDataPtr();
        // A JPEG is stored as decoded RGB32, with the size found in the picture and not the one in
        // format.
        return createFrom(decodeJpeg(planes[0], planeSizes[0]), transform);
    }
    const int formatPlanes = format.planeCount();
    // Either a pointer for each plane or one buffer holding all of them.
    if (planeCount != 1 && planeCount != formatPlanes)
        return VideoFrameDataPtr();

    VideoFramePlanes given; // borrows the caller's memory; no release function
    if (planeCount == formatPlanes) {
        for (int i = 0; i < planeCount; ++i) {
            given.m_data[i] = const_cast<uchar *>(planes[i]);
            given.m_sizes[i] = planeSizes[i];
            given.m_strides[i] = planeStrides[i];
        }
    } else {
        // One contiguous buffer: the planes follow one another.
        qint64 offset = 0;
        for (int i = 0; i < formatPlanes; ++i) {
            const qint64 stride = planeStrides[0] != 0 ? std::abs(qint64(planeStrides[0])) : format.bytesPerLine(i);
            // Worked in 64 bits, since the product of two ints could overflow. With stride 640 and
            // planes of 480 and 240 lines the sizes are 307200 and 153600, so plane 1 starts at
            // 307200 and the buffer needs 460800 bytes.
            const qint64 size = stride * format.linesPerPlane(i);
            if (size > std::numeric_limits<int>::max())
                return VideoFrameDataPtr();
            given.m_data[i] = const_cast<uchar *>(planes[0]) + offset;
            given.m_sizes[i] = int(size);
            given.m_strides[i] = int(stride);
            offset += size;
        }
        if (offset > planeSizes[0]) {
            qWarning() << "Frame buffer of" << planeSizes[0] << "bytes is shorter than its" << offset
                       << "bytes of planes";
            return VideoFrameDataPtr();
        }
    }
    VideoFramePlanes checked = VideoFramePlanes::createFrom(format, given);
    if (!checked.isValid())
        return VideoFrameDataPtr();
    // Moves the planes in directly, where transformed() would create another set.
    if (transform.isNull())
        return std::make_shared<VideoFrameDataImpl>(format, std::move(checked));
    return VideoFrameDataImpl::transformed(format, checked, transform);
}

VideoFrameDataPtr VideoFrameData::createFrom(const VideoFrameFormat &format, int planeCount,
                                             const uchar *const *planes, const int *planeSizes,
                                             const int *planeStrides)
{
    return createFrom(format, Transform(), planeCount, planes, planeSizes, planeStrides);
}

VideoFrameDataPtr VideoFrameData::createFrom(const QImage &image)
{
    return createFrom(image, Transform());
}

VideoFrameDataPtr VideoFrameData::createFrom(const QImage &image, const Transform &transform)
{
    if (image.isNull() || !isImageFormatAccepted(image.format()))
        return VideoFrameDataPtr();
    const VideoFrameFormat format(VideoFrameFormat::RGB32, image.size());
    const VideoFramePlanes borrowed = VideoFramePlanes::createFrom(image);
    // Makes new planes even for a null transform, so the result does not depend on the image
    // staying alive.
    return VideoFrameDataImpl::transformed(format, borrowed, transform);
}

} // namespace av_media_kit
