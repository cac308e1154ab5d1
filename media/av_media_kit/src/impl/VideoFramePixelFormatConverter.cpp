/*
 * Converts pictures between six pixel formats at unchanged resolution. The public overloads check
 * the formats and plane pointers, then `convertDirect` picks one libyuv call for the source and
 * target pair. Pairs without a call of their own are reported back and done in two steps through a
 * temporary YUV420P picture. The overload that returns planes allocates the destination and hands
 * over to the one that fills planes supplied by the caller.
 */
#include "impl/VideoFramePixelFormatConverter.h"

#include <libyuv/convert.h>
#include <libyuv/convert_argb.h>
#include <libyuv/convert_from.h>
#include <libyuv/convert_from_argb.h>
#include <libyuv/cpu_id.h>
#include <libyuv/planar_functions.h>

namespace av_media_kit_entities_impl {

using av_media_kit::VideoFrameFormat;

namespace {

// libyuv's AVX2 paths stay off for the length of one conversion.
class Avx2Off
{
public:
    // The mask -1 reads all current CPU flags, which are saved before the AVX2 bit is cleared.
    // libyuv keeps these flags globally, so the destructor has to put the saved value back on each
    // return path.
    Avx2Off() : m_flags(libyuv::TestCpuFlag(-1)) { libyuv::SetCpuFlags(m_flags & ~libyuv::kCpuHasAVX2); }
    ~Avx2Off() { libyuv::SetCpuFlags(m_flags); }
    // A copy would restore the flags a second time, at the end of its own lifetime.
    Avx2Off(const Avx2Off &) = delete;
    Avx2Off &operator=(const Avx2Off &) = delete;

private:
    int m_flags;
};

bool isConvertible(VideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case VideoFrameFormat::RGB32:
    case VideoFrameFormat::UYVY:
    case VideoFrameFormat::YUYV:
    case VideoFrameFormat::NV12:
    case VideoFrameFormat::NV21:
    case VideoFrameFormat::YUV420P:
        return true;
    default:
        return false;
    }
}

// `Failed` ends the conversion, while `ViaYuv420p` only says that the pair has no single call and
// nothing has been written yet.
enum class Direct { Done, Failed, ViaYuv420p };

// Expects checked formats and a destination already allocated for `target`; the width and height
// come from the source format and serve both sides. libyuv returns 0 on success, which the
// `result` lambda maps to `Done`.
Direct convertDirect(const VideoFramePlanes &s, const VideoFrameFormat &format, VideoFrameFormat::PixelFormat target,
                     VideoFramePlanes *d)
{
    using F = VideoFrameFormat;
    const int w = format.m_resolution.width();
    const int h = format.m_resolution.height();
    const uchar *const *p = s.m_data;
    const int *ps = s.m_strides;
    uchar **q = d->m_data;
    const int *qs = d->m_strides;
    auto result = [](int r) { return r == 0 ? Direct::Done : Direct::Failed; };

    // Equal formats are copied plane by plane, which covers UYVY, YUYV, NV12 and NV21. RGB32 and
    // YUV420P are left out because the switch below has whole-picture copy calls for them.
    // `CopyPlane` reports no status, so this path ends in `Done`.
    if (format.m_pixelFormat == target && target != F::RGB32 && target != F::YUV420P) {
        for (int i = 0; i < format.planeCount(); ++i)
            libyuv::CopyPlane(p[i], ps[i], q[i], qs[i], format.bytesPerLine(i), format.linesPerPlane(i));
        return Direct::Done;
    }

    switch (format.m_pixelFormat) {
    case F::RGB32:
        switch (target) {
        case F::RGB32: return result(libyuv::ARGBCopy(p[0], ps[0], q[0], qs[0], w, h));
        case F::UYVY: return result(libyuv::ARGBToUYVY(p[0], ps[0], q[0], qs[0], w, h));
        case F::YUYV: return result(libyuv::ARGBToYUY2(p[0], ps[0], q[0], qs[0], w, h));
        case F::NV12: return result(libyuv::ARGBToNV12(p[0], ps[0], q[0], qs[0], q[1], qs[1], w, h));
        case F::NV21: return result(libyuv::ARGBToNV21(p[0], ps[0], q[0], qs[0], q[1], qs[1], w, h));
        case F::YUV420P:
            return result(libyuv::ARGBToI420(p[0], ps[0], q[0], qs[0], q[1], qs[1], q[2], qs[2], w, h));
        default: break;
        }
        break;
    case F::UYVY:
        switch (target) {
        case F::RGB32: return result(libyuv::UYVYToARGB(p[0], ps[0], q[0], qs[0], w, h));
        case F::NV12: return result(libyuv::UYVYToNV12(p[0], ps[0], q[0], qs[0], q[1], qs[1], w, h));
        case F::YUV420P:
            return result(libyuv::UYVYToI420(p[0], ps[0], q[0], qs[0], q[1], qs[1], q[2], qs[2], w, h));
        // Reached for YUYV and NV21 only, since UYVY to UYVY was copied above.
        default: return Direct::ViaYuv420p;
        }
    case F::YUYV:
        switch (target) {
        case F::RGB32: return result(libyuv::YUY2ToARGB(p[0], ps[0], q[0], qs[0], w, h));
        case F::NV12: return result(libyuv::YUY2ToNV12(p[0], ps[0], q[0], qs[0], q[1], qs[1], w, h));
        case F::YUV420P:
            return result(libyuv::YUY2ToI420(p[0], ps[0], q[0], qs[0], q[1], qs[1], q[2], qs[2], w, h));
        default: return Direct::ViaYuv420p;
        }
    case F::NV12:
        switch (target) {
        case F::RGB32: return result(libyuv::NV12ToARGB(p[0], ps[0], p[1], ps[1], q[0], qs[0], w, h));
        case F::YUV420P:
            return result(libyuv::NV12ToI420(p[0], ps[0], p[1], ps[1], q[0], qs[0], q[1], qs[1], q[2], qs[2], w, h));
        // Covers UYVY, YUYV and NV21, which take the detour through YUV420P.
        default: return Direct::ViaYuv420p;
        }
    case F::NV21:
        switch (target) {
        case F::RGB32: return result(libyuv::NV21ToARGB(p[0], ps[0], p[1], ps[1], q[0], qs[0], w, h));
        case F::NV12: return result(libyuv::NV21ToNV12(p[0], ps[0], p[1], ps[1], q[0], qs[0], q[1], qs[1], w, h));
        case F::YUV420P:
            return result(libyuv::NV21ToI420(p[0], ps[0], p[1], ps[1], q[0], qs[0], q[1], qs[1], q[2], qs[2], w, h));
        default: return Direct::ViaYuv420p;
        }
    // Each convertible target has its own call here, so the second step of a detour never asks for
    // another one.
    case F::YUV420P:
        switch (target) {
        case F::RGB32: return result(libyuv::I420ToARGB(p[0], ps[0], p[1], ps[1], p[2], ps[2], q[0], qs[0], w, h));
        case F::UYVY: return result(libyuv::I420ToUYVY(p[0], ps[0], p[1], ps[1], p[2], ps[2], q[0], qs[0], w, h));
        case F::YUYV: return result(libyuv::I420ToYUY2(p[0], ps[0], p[1], ps[1], p[2], ps[2], q[0], qs[0], w, h));
        case F::NV12:
            return result(libyuv::I420ToNV12(p[0], ps[0], p[1], ps[1], p[2], ps[2], q[0], qs[0], q[1], qs[1], w, h));
        case F::NV21:
            return result(libyuv::I420ToNV21(p[0], ps[0], p[1], ps[1], p[2], ps[2], q[0], qs[0], q[1], qs[1], w, h));
        case F::YUV420P:
            return result(libyuv::I420Copy(p[0], ps[0], p[1], ps[1], p[2], ps[2], q[0], qs[0], q[1], qs[1], q[2],
                                           qs[2], w, h));
        default: break;
        }
        break;
    default:
        break;
    }
    return Direct::Failed;
}

// Looks only at the pointers of the planes the format uses; strides and sizes are not compared.
bool hasPlanesOf(const VideoFramePlanes &planes, const VideoFrameFormat &format)
{
    for (int i = 0; i < format.planeCount(); ++i) {
        if (!planes.m_data[i])
            return false;
    }
    return true;
}

} // namespace

// The destination must already hold planes for `target` at the source resolution, with strides and
// sizes that fit, because only null pointers are caught here. When the result is false after a
// conversion has started, its contents must not be relied on.
bool VideoFramePixelFormatConverter::toPixelFormat(const VideoFramePlanes &planes, const VideoFrameFormat &format,
                                                   VideoFrameFormat::PixelFormat target, VideoFramePlanes *destination)
{
    if (!destination || !isConvertible(format.m_pixelFormat) || !isConvertible(target) || !format.isValid())
        return false;
    if (!hasPlanesOf(planes, format) || !hasPlanesOf(*destination, VideoFrameFormat(target, format.m_resolution)))
        return false;
    // Must live until the last `convertDirect` call, so that both steps of a detour run with AVX2
    // off.
    Avx2Off avx2Off;
    const Direct direct = convertDirect(planes, format, target, destination);
    if (direct != Direct::ViaYuv420p)
        return direct == Direct::Done;
    // YUV420P works as the hub because each source that reports `ViaYuv420p` has a direct call to
    // it. It stores chroma for every second line only, so UYVY to YUYV loses vertical colour
    // detail although both formats are 4:2:2.
    const VideoFrameFormat intermediateFormat(VideoFrameFormat::YUV420P, format.m_resolution);
    VideoFramePlanes intermediate = VideoFramePlanes::createFrom(intermediateFormat);
    if (!intermediate.isValid()
        || convertDirect(planes, format, VideoFrameFormat::YUV420P, &intermediate) != Direct::Done)
        return false;
    return convertDirect(intermediate, intermediateFormat, target, destination) == Direct::Done;
}

// Allocates the destination first, so a resolution above the picture bound fails before any
// conversion. On failure the partly written planes are freed and empty ones returned.
VideoFramePlanes VideoFramePixelFormatConverter::toPixelFormat(const VideoFramePlanes &planes,
                                                               const VideoFrameFormat &format,
                                                               VideoFrameFormat::PixelFormat target)
{
    VideoFramePlanes destination = VideoFramePlanes::createFrom(VideoFrameFormat(target, format.m_resolution));
    if (!destination.isValid() || !toPixelFormat(planes, format, target, &destination))
        return VideoFramePlanes();
    return destination;
}

} // namespace av_media_kit_entities_impl
