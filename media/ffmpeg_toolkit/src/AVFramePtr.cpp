/*
 * Holds one FFmpeg frame and moves pictures between QImage, libyuv and libswscale. An image is
 * copied into a frame of format 25, toFormat() looks up a direct libyuv routine by FourCC pair and
 * turns to libswscale when there is none or it fails, and toImage() goes through toFormat() to get
 * back to format 25. Before libswscale is used, the format number is translated by
 * swscaleFormat(), and the toolkit's own number is put back on the result. The conversions leave
 * the source frame unchanged and report failure as a null frame or null image.
 */
#include "AVFramePtr.h"

#include "AVError.h"

#include <QDebug>

#include <libyuv.h>

#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace ffmpeg_toolkit {

namespace {

// libyuv FourCC by AVPixelFormat number 0..28.
constexpr quint32 kFourCC[29] = {
    libyuv::FOURCC_I420, libyuv::FOURCC_YUY2, libyuv::FOURCC_RAW, libyuv::FOURCC_24BG, libyuv::FOURCC_I422,
    libyuv::FOURCC_I444, 0, 0, 0, 0, 0, 0, 0, 0, 0, libyuv::FOURCC_UYVY, 0, 0, 0, 0, 0, 0, 0,
    libyuv::FOURCC_NV12, libyuv::FOURCC_NV21, libyuv::FOURCC_ARGB, libyuv::FOURCC_RGBA, libyuv::FOURCC_ABGR,
    libyuv::FOURCC_BGRA,
};

using Planes = uint8_t *const *;
using Strides = const int *;
using Converter = int (*)(Planes s, Strides ss, Planes d, Strides ds, int w, int h);

// One direct conversion between two libyuv FourCCs; the converter returns 0 on success, as libyuv
// does.
struct Conversion
{
    quint32 from;
    quint32 to;
    Converter convert;
};

// Shapes of the libyuv calls: packed (1 plane), planar (3) and semi-planar (2).
#define PACKED_TO_PACKED(f) [](Planes s, Strides ss, Planes d, Strides ds, int w, int h) { \
        return libyuv::f(s[0], ss[0], d[0], ds[0], w, h); }
// The planar shapes pass Y, U and V in plane order 0, 1, 2, each with its own stride.
#define PACKED_TO_PLANAR(f) [](Planes s, Strides ss, Planes d, Strides ds, int w, int h) { \
        return libyuv::f(s[0], ss[0], d[0], ds[0], d[1], ds[1], d[2], ds[2], w, h); }
#define PACKED_TO_SEMI(f) [](Planes s, Strides ss, Planes d, Strides ds, int w, int h) { \
        return libyuv::f(s[0], ss[0], d[0], ds[0], d[1], ds[1], w, h); }
#define PLANAR_TO_PACKED(f) [](Planes s, Strides ss, Planes d, Strides ds, int w, int h) { \
        return libyuv::f(s[0], ss[0], s[1], ss[1], s[2], ss[2], d[0], ds[0], w, h); }
#define PLANAR_TO_PLANAR(f) [](Planes s, Strides ss, Planes d, Strides ds, int w, int h) { \
        return libyuv::f(s[0], ss[0], s[1], ss[1], s[2], ss[2], d[0], ds[0], d[1], ds[1], d[2], ds[2], w, h); }
#define PLANAR_TO_SEMI(f) [](Planes s, Strides ss, Planes d, Strides ds, int w, int h) { \
        return libyuv::f(s[0], ss[0], s[1], ss[1], s[2], ss[2], d[0], ds[0], d[1], ds[1], w, h); }
// For the semi-planar shapes plane 1 is the interleaved chroma, U first in NV12 and V first in
// NV21.
#define SEMI_TO_PACKED(f) [](Planes s, Strides ss, Planes d, Strides ds, int w, int h) { \
        return libyuv::f(s[0], ss[0], s[1], ss[1], d[0], ds[0], w, h); }
#define SEMI_TO_PLANAR(f) [](Planes s, Strides ss, Planes d, Strides ds, int w, int h) { \
        return libyuv::f(s[0], ss[0], s[1], ss[1], d[0], ds[0], d[1], ds[1], d[2], ds[2], w, h); }
#define SEMI_TO_SEMI(f) [](Planes s, Strides ss, Planes d, Strides ds, int w, int h) { \
        return libyuv::f(s[0], ss[0], s[1], ss[1], d[0], ds[0], d[1], ds[1], w, h); }

using namespace libyuv;

// The pairs are directional and are not chained. Some rows use a routine named for other formats
// because only the byte shuffle matters: ABGR is stored as R, G, B, A, so ARGBToRAW, which writes
// bytes 2, 1, 0 of each pixel, yields the B, G, R of 24BG, and ARGBToRGB24, which keeps bytes 0,
// 1, 2, yields RAW. Swapping the first and third byte is its own inverse, so RAWToRGB24 serves
// both directions.
const Conversion kConversions[] = {
    {FOURCC_I420, FOURCC_RAW, PLANAR_TO_PACKED(I420ToRAW)},
    {FOURCC_I420, FOURCC_NV21, PLANAR_TO_SEMI(I420ToNV21)},
    {FOURCC_I420, FOURCC_NV12, PLANAR_TO_SEMI(I420ToNV12)},
    {FOURCC_I420, FOURCC_I422, PLANAR_TO_PLANAR(I420ToI422)},
    {FOURCC_I420, FOURCC_YUY2, PLANAR_TO_PACKED(I420ToYUY2)},
    {FOURCC_I420, FOURCC_I444, PLANAR_TO_PLANAR(I420ToI444)},
    {FOURCC_I420, FOURCC_RGBA, PLANAR_TO_PACKED(I420ToRGBA)},
    {FOURCC_I420, FOURCC_BGRA, PLANAR_TO_PACKED(I420ToBGRA)},
    {FOURCC_I420, FOURCC_ARGB, PLANAR_TO_PACKED(I420ToARGB)},
    {FOURCC_I420, FOURCC_24BG, PLANAR_TO_PACKED(I420ToRGB24)},
    {FOURCC_I420, FOURCC_ABGR, PLANAR_TO_PACKED(I420ToABGR)},
    {FOURCC_I420, FOURCC_UYVY, PLANAR_TO_PACKED(I420ToUYVY)},
    {FOURCC_I422, FOURCC_I420, PLANAR_TO_PLANAR(I422ToI420)},
    {FOURCC_I422, FOURCC_NV21, PLANAR_TO_SEMI(I422ToNV21)},
    {FOURCC_I422, FOURCC_YUY2, PLANAR_TO_PACKED(I422ToYUY2)},
    {FOURCC_I422, FOURCC_I444, PLANAR_TO_PLANAR(I422ToI444)},
    {FOURCC_I422, FOURCC_RGBA, PLANAR_TO_PACKED(I422ToRGBA)},
    {FOURCC_I422, FOURCC_BGRA, PLANAR_TO_PACKED(I422ToBGRA)},
    {FOURCC_I422, FOURCC_ARGB, PLANAR_TO_PACKED(I422ToARGB)},
    {FOURCC_I422, FOURCC_ABGR, PLANAR_TO_PACKED(I422ToABGR)},
    {FOURCC_I422, FOURCC_UYVY, PLANAR_TO_PACKED(I422ToUYVY)},
    {FOURCC_I444, FOURCC_I420, PLANAR_TO_PLANAR(I444ToI420)},
    {FOURCC_I444, FOURCC_NV21, PLANAR_TO_SEMI(I444ToNV21)},
    {FOURCC_I444, FOURCC_NV12, PLANAR_TO_SEMI(I444ToNV12)},
    {FOURCC_I444, FOURCC_ARGB, PLANAR_TO_PACKED(I444ToARGB)},
    {FOURCC_I444, FOURCC_ABGR, PLANAR_TO_PACKED(I444ToABGR)},
    {FOURCC_NV12, FOURCC_RAW, SEMI_TO_PACKED(NV12ToRAW)},
    {FOURCC_NV12, FOURCC_I420, SEMI_TO_PLANAR(NV12ToI420)},
    {FOURCC_NV12, FOURCC_ARGB, SEMI_TO_PACKED(NV12ToARGB)},
    {FOURCC_NV12, FOURCC_24BG, SEMI_TO_PACKED(NV12ToRGB24)},
    {FOURCC_NV12, FOURCC_ABGR, SEMI_TO_PACKED(NV12ToABGR)},
    {FOURCC_NV21, FOURCC_RAW, SEMI_TO_PACKED(NV21ToRAW)},
    {FOURCC_NV21, FOURCC_I420, SEMI_TO_PLANAR(NV21ToI420)},
    {FOURCC_NV21, FOURCC_NV12, SEMI_TO_SEMI(NV21ToNV12)},
    {FOURCC_NV21, FOURCC_ARGB, SEMI_TO_PACKED(NV21ToARGB)},
    {FOURCC_NV21, FOURCC_24BG, SEMI_TO_PACKED(NV21ToRGB24)},
    {FOURCC_NV21, FOURCC_ABGR, SEMI_TO_PACKED(NV21ToABGR)},
    {FOURCC_YUY2, FOURCC_I420, PACKED_TO_PLANAR(YUY2ToI420)},
    {FOURCC_YUY2, FOURCC_NV12, PACKED_TO_SEMI(YUY2ToNV12)},
    {FOURCC_YUY2, FOURCC_I422, PACKED_TO_PLANAR(YUY2ToI422)},
    {FOURCC_YUY2, FOURCC_ARGB, PACKED_TO_PACKED(YUY2ToARGB)},
    {FOURCC_UYVY, FOURCC_I420, PACKED_TO_PLANAR(UYVYToI420)},
    {FOURCC_UYVY, FOURCC_NV12, PACKED_TO_SEMI(UYVYToNV12)},
    {FOURCC_UYVY, FOURCC_I422, PACKED_TO_PLANAR(UYVYToI422)},
    {FOURCC_UYVY, FOURCC_ARGB, PACKED_TO_PACKED(UYVYToARGB)},
    {FOURCC_ARGB, FOURCC_RAW, PACKED_TO_PACKED(ARGBToRAW)},
    {FOURCC_ARGB, FOURCC_I420, PACKED_TO_PLANAR(ARGBToI420)},
    {FOURCC_ARGB, FOURCC_NV21, PACKED_TO_SEMI(ARGBToNV21)},
    {FOURCC_ARGB, FOURCC_NV12, PACKED_TO_SEMI(ARGBToNV12)},
    {FOURCC_ARGB, FOURCC_I422, PACKED_TO_PLANAR(ARGBToI422)},
    {FOURCC_ARGB, FOURCC_YUY2, PACKED_TO_PACKED(ARGBToYUY2)},
    {FOURCC_ARGB, FOURCC_I444, PACKED_TO_PLANAR(ARGBToI444)},
    {FOURCC_ARGB, FOURCC_RGBA, PACKED_TO_PACKED(ARGBToRGBA)},
    {FOURCC_ARGB, FOURCC_BGRA, PACKED_TO_PACKED(ARGBToBGRA)},
    {FOURCC_ARGB, FOURCC_24BG, PACKED_TO_PACKED(ARGBToRGB24)},
    {FOURCC_ARGB, FOURCC_ABGR, PACKED_TO_PACKED(ARGBToABGR)},
    {FOURCC_ARGB, FOURCC_UYVY, PACKED_TO_PACKED(ARGBToUYVY)},
    {FOURCC_ABGR, FOURCC_I420, PACKED_TO_PLANAR(ABGRToI420)},
    {FOURCC_ABGR, FOURCC_NV21, PACKED_TO_SEMI(ABGRToNV21)},
    {FOURCC_ABGR, FOURCC_NV12, PACKED_TO_SEMI(ABGRToNV12)},
    {FOURCC_ABGR, FOURCC_ARGB, PACKED_TO_PACKED(ABGRToARGB)},
    {FOURCC_ABGR, FOURCC_24BG, PACKED_TO_PACKED(ARGBToRAW)},
    {FOURCC_ABGR, FOURCC_RAW, PACKED_TO_PACKED(ARGBToRGB24)},
    {FOURCC_RGBA, FOURCC_I420, PACKED_TO_PLANAR(RGBAToI420)},
    {FOURCC_RGBA, FOURCC_ARGB, PACKED_TO_PACKED(RGBAToARGB)},
    {FOURCC_BGRA, FOURCC_I420, PACKED_TO_PLANAR(BGRAToI420)},
    {FOURCC_BGRA, FOURCC_ARGB, PACKED_TO_PACKED(BGRAToARGB)},
    {FOURCC_24BG, FOURCC_I420, PACKED_TO_PLANAR(RGB24ToI420)},
    {FOURCC_24BG, FOURCC_ARGB, PACKED_TO_PACKED(RGB24ToARGB)},
    {FOURCC_24BG, FOURCC_RAW, PACKED_TO_PACKED(RAWToRGB24)},
    {FOURCC_RAW, FOURCC_I420, PACKED_TO_PLANAR(RAWToI420)},
    {FOURCC_RAW, FOURCC_RGBA, PACKED_TO_PACKED(RAWToRGBA)},
    {FOURCC_RAW, FOURCC_ARGB, PACKED_TO_PACKED(RAWToARGB)},
    {FOURCC_RAW, FOURCC_24BG, PACKED_TO_PACKED(RAWToRGB24)},
};

// A null result sends toFormat() to libswscale. I422 to NV21 is found here, for example, but I422
// to NV12 is not. Formats without a FourCC arrive as 0, which no row contains, so they can't match
// by accident.
Converter findConversion(quint32 from, quint32 to)
{
    for (const Conversion &c : kConversions) {
        if (c.from == from && c.to == to)
            return c.convert;
    }
    return nullptr;
}

// libswscale reads the toolkit's format 25 (QImage RGB32 bytes B, G, R, A) as FFmpeg's BGRA.
AVPixelFormat swscaleFormat(int format)
{
    // Under its own name FFmpeg would read ARGB as bytes A, R, G, B and mix up the channels. Other
    // numbers pass through unchanged.
    return format == AV_PIX_FMT_ARGB ? AV_PIX_FMT_BGRA : AVPixelFormat(format);
}

bool isRgb32Image(QImage::Format format)
{
    // These three formats share one 32-bit pixel layout, so their rows can be copied without
    // conversion. Alpha bits, premultiplied or not, go along as they are.
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
           || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

quint32 AVFramePtr::libyuvFourCC(int format)
{
    // Numbers outside the table and the gaps inside it both give 0: 23 yields NV12, while 12 and
    // 40 yield 0.
    return format >= 0 && format < 29 ? kFourCC[format] : 0;
}

// Makes a frame with no size or buffers, which libswscale can fill. The private default
// constructor differs: it leaves the pointer null and serves as the failure result.
AVFramePtr::AVFramePtr(Empty) : m_frame(av_frame_alloc())
{
    if (!m_frame)
        qCritical() << "Failed to alloc frame";
}

AVFramePtr::AVFramePtr(int width, int height, int format) : AVFramePtr(Empty())
{
    if (!m_frame)
        return;
    m_frame->format = format;
    m_frame->width = width;
    m_frame->height = height;
    // Format, width and height must be set first, as FFmpeg sizes the buffers from them. Alignment
    // 0 lets it choose one for the CPU, so lines may be longer than the pixels need.
    const int result = av_frame_get_buffer(m_frame, 0);
    if (result < 0) {
        qCritical() << "Failed to alloc frame buffer:" << AVError::errorMessage(result);
        // Freeing also nulls the pointer, so a frame without buffers tests false instead of
        // looking usable.
        av_frame_free(&m_frame);
    }
}

AVFramePtr::AVFramePtr(const QSize &size, int format) : AVFramePtr(size.width(), size.height(), format) {}

AVFramePtr::AVFramePtr(const QImage &source)
{
    // A null image has size 0x0, for which no buffer can be allocated, so the frame ends up null.
    const QImage image = isRgb32Image(source.format()) ? source : source.convertToFormat(QImage::Format_RGB32);
    AVFramePtr frame(image.width(), image.height(), AV_PIX_FMT_ARGB);
    // Takes over the temporary's frame and leaves it null, so its destructor frees nothing.
    std::swap(m_frame, frame.m_frame);
    if (!m_frame || !m_frame->data[0])
        return;
    const int lineSize = m_frame->linesize[0];
    for (int y = 0; y < m_frame->height; ++y) {
        uint8_t *line = m_frame->data[0] + qptrdiff(y) * lineSize;
        if (y < image.height()) {
            // Rows are copied one at a time because the two strides can differ. An image 10 pixels
            // wide has 40 bytes per row; with a frame line of 64 bytes, 40 are copied and the last
            // 24 are zeroed.
            const int bytes = int(qMin<qsizetype>(image.bytesPerLine(), lineSize));
            std::memcpy(line, image.constScanLine(y), size_t(bytes));
            if (bytes < lineSize)
                std::memset(line + bytes, 0, size_t(lineSize - bytes));
        } else {
            std::memset(line, 0, size_t(lineSize));
        }
    }
}

AVFramePtr::AVFramePtr(AVFramePtr &&other) noexcept
{
    std::swap(m_frame, other.m_frame);
}

AVFramePtr &AVFramePtr::operator=(AVFramePtr &&other) noexcept
{
    // The old frame moves into other and is released when other is destroyed.
    std::swap(m_frame, other.m_frame);
    return *this;
}

AVFramePtr::~AVFramePtr()
{
    if (m_frame)
        av_frame_free(&m_frame);
}

AVFramePtr AVFramePtr::scaled(const QSize &size) const
{
    if (!m_frame || !m_frame->data[0])
        return AVFramePtr();
    // The same format is used on both sides, so the context changes only the size.
    const AVPixelFormat format = swscaleFormat(m_frame->format);
    SwsContext *context = sws_getContext(m_frame->width, m_frame->height, format, size.width(), size.height(), format,
                                         SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!context)
        return AVFramePtr();
    AVFramePtr result{Empty()};
    int error = -1;
    if (result) {
        // The destination's format carries the toolkit's numbering.
        result.m_frame->format = format;
        // The destination has no buffers yet; libswscale allocates them at the size given to the
        // context.
        error = sws_scale_frame(context, result.m_frame, m_frame);
        // Without this, a format 25 picture would come back labelled 28, and later lookups would
        // pick the wrong FourCC.
        result.m_frame->format = m_frame->format;
    }
    // The context is freed before the error check so that both outcomes release it.
    sws_freeContext(context);
    if (error < 0) {
        qCritical().nospace() << "Failed to scale frame from " << m_frame->width << "x" << m_frame->height << " to "
                              << size.width() << "x" << size.height() << ": " << AVError::errorMessage(error);
        return AVFramePtr();
    }
    return result;
}

// Tries three ways in order: a plain copy when the format already matches, a libyuv routine, then
// libswscale. The result has its own pixels in each case, so it can outlive this frame.
AVFramePtr AVFramePtr::toFormat(int format) const
{
    if (!m_frame || !m_frame->data[0])
        return AVFramePtr();
    AVFramePtr destination(m_frame->width, m_frame->height, format);
    if (!destination)
        return AVFramePtr();
    if (m_frame->format == format) {
        // Copies pixel data only; timestamps and other frame properties are not carried over.
        if (av_frame_copy(destination.m_frame, m_frame) < 0)
            return AVFramePtr();
        return destination;
    }
    if (const Converter convert = findConversion(libyuvFourCC(m_frame->format), libyuvFourCC(format))) {
        // A nonzero return is not final: control goes on to libswscale, which starts again with a
        // new destination.
        if (convert(m_frame->data, m_frame->linesize, destination.m_frame->data, destination.m_frame->linesize,
                    m_frame->width, m_frame->height)
            == 0)
            return destination;
    }
    const AVPixelFormat source = swscaleFormat(m_frame->format);
    const AVPixelFormat target = swscaleFormat(format);
    // Formats libswscale can't read or write, such as hardware surfaces, end here with a null
    // frame.
    if (!sws_isSupportedInput(source) || !sws_isSupportedOutput(target))
        return AVFramePtr();
    SwsContext *context = sws_getContext(m_frame->width, m_frame->height, source, m_frame->width, m_frame->height,
                                         target, 0, nullptr, nullptr, nullptr);
    if (!context)
        return AVFramePtr();
    // Drops the buffers allocated for libyuv, as libswscale allocates its own for an empty frame.
    // The swap in the move assignment hands the old frame to the temporary, which frees it at the
    // end of this statement.
    destination = AVFramePtr(Empty());
    int error = -1;
    if (destination) {
        destination.m_frame->format = target;
        error = sws_scale_frame(context, destination.m_frame, m_frame);
        // Puts back the number the caller asked for: a request for 25 was converted as 28.
        destination.m_frame->format = format;
    }
    sws_freeContext(context);
    if (error < 0) {
        qCritical() << "Failed to convert frame from" << m_frame->format << "to" << format
                    << "format:" << AVError::errorMessage(error);
        return AVFramePtr();
    }
    return destination;
}

QImage AVFramePtr::toImage() const
{
    if (!m_frame || !m_frame->data[0])
        return QImage();
    if (m_frame->format != AV_PIX_FMT_ARGB) {
        // The converted frame has format 25, so the nested toImage() call goes straight to the
        // copy below and recursion stops after one step.
        const AVFramePtr converted = toFormat(AV_PIX_FMT_ARGB);
        return converted ? converted.toImage() : QImage();
    }
    // The image only borrows the frame's memory here, and the line size is passed because rows may
    // be padded. The deep copy is what lets the result outlive the frame.
    const QImage wrapped(m_frame->data[0], m_frame->width, m_frame->height, m_frame->linesize[0],
                         QImage::Format_RGB32);
    return wrapped.copy();
}

} // namespace ffmpeg_toolkit
