/*
 * Defines the pixel format type that the recorder shares with FFmpeg and Qt. One macro list names
 * the formats, and the enum is generated from it with values taken from FFmpeg's own constants. An
 * object is just one such value: it converts freely to and from the enum, while a number meant for
 * FFmpeg has to pass through the conversion methods, which remove or add the offset of one. Names
 * and plane counts are not stored but asked for through FFmpeg's descriptors, so they follow the
 * library that is loaded at run time.
 */
#pragma once

#include <QDebug>
#include <QImage>
#include <QMetaType>
#include <QString>
#include <QVideoFrameFormat>

extern "C" {
#include <libavutil/pixfmt.h>
}

// Every pixel format of the FFmpeg in use, in its order: X(name, FFmpeg's constant without
// "AV_PIX_FMT_"). The names follow PixelFormat::name().
#define OMBRIX_RECORDER_PIXEL_FORMATS(X) \
    X(YUV420P, YUV420P) \
    X(YUYV422, YUYV422) \
    X(RGB24, RGB24) \
    X(BGR24, BGR24) \
    X(YUV422P, YUV422P) \
    X(YUV444P, YUV444P) \
    X(YUV410P, YUV410P) \
    X(YUV411P, YUV411P) \
    X(Gray8, GRAY8) \
    X(MonoWhite, MONOWHITE) \
    X(MonoBlack, MONOBLACK) \
    X(Palette8, PAL8) \
    X(YUVJ420P, YUVJ420P) \
    X(YUVJ422P, YUVJ422P) \
    X(YUVJ444P, YUVJ444P) \
    X(UYVY422, UYVY422) \
    X(UYYVYY411, UYYVYY411) \
    X(BGR8, BGR8) \
    X(BGR4, BGR4) \
    X(BGR4_Byte, BGR4_BYTE) \
    X(RGB8, RGB8) \
    X(RGB4, RGB4) \
    X(RGB4_Byte, RGB4_BYTE) \
    X(NV12, NV12) \
    X(NV21, NV21) \
    X(ARGB, ARGB) \
    X(RGBA, RGBA) \
    X(ABGR, ABGR) \
    X(BGRA, BGRA) \
    X(Gray16BE, GRAY16BE) \
    X(Gray16LE, GRAY16LE) \
    X(YUV440P, YUV440P) \
    X(YUVJ440P, YUVJ440P) \
    X(YUVA420P, YUVA420P) \
    X(RGB48BE, RGB48BE) \
    X(RGB48LE, RGB48LE) \
    X(RGB565BE, RGB565BE) \
    X(RGB565LE, RGB565LE) \
    X(RGB555BE, RGB555BE) \
    X(RGB555LE, RGB555LE) \
    X(BGR565BE, BGR565BE) \
    X(BGR565LE, BGR565LE) \
    X(BGR555BE, BGR555BE) \
    X(BGR555LE, BGR555LE) \
    X(VAAPI, VAAPI) \
    X(YUV420P16LE, YUV420P16LE) \
    X(YUV420P16BE, YUV420P16BE) \
    X(YUV422P16LE, YUV422P16LE) \
    X(YUV422P16BE, YUV422P16BE) \
    X(YUV444P16LE, YUV444P16LE) \
    X(YUV444P16BE, YUV444P16BE) \
    X(DXVA2_VLD, DXVA2_VLD) \
    X(RGB444LE, RGB444LE) \
    X(RGB444BE, RGB444BE) \
    X(BGR444LE, BGR444LE) \
    X(BGR444BE, BGR444BE) \
    X(YA8, YA8) \
    X(BGR48BE, BGR48BE) \
    X(BGR48LE, BGR48LE) \
    X(YUV420P9BE, YUV420P9BE) \
    X(YUV420P9LE, YUV420P9LE) \
    X(YUV420P10BE, YUV420P10BE) \
    X(YUV420P10LE, YUV420P10LE) \
    X(YUV422P10BE, YUV422P10BE) \
    X(YUV422P10LE, YUV422P10LE) \
    X(YUV444P9BE, YUV444P9BE) \
    X(YUV444P9LE, YUV444P9LE) \
    X(YUV444P10BE, YUV444P10BE) \
    X(YUV444P10LE, YUV444P10LE) \
    X(YUV422P9BE, YUV422P9BE) \
    X(YUV422P9LE, YUV422P9LE) \
    X(GBRP, GBRP) \
    X(GBRP9BE, GBRP9BE) \
    X(GBRP9LE, GBRP9LE) \
    X(GBRP10BE, GBRP10BE) \
    X(GBRP10LE, GBRP10LE) \
    X(GBRP16BE, GBRP16BE) \
    X(GBRP16LE, GBRP16LE) \
    X(YUVA422P, YUVA422P) \
    X(YUVA444P, YUVA444P) \
    X(YUVA420P9BE, YUVA420P9BE) \
    X(YUVA420P9LE, YUVA420P9LE) \
    X(YUVA422P9BE, YUVA422P9BE) \
    X(YUVA422P9LE, YUVA422P9LE) \
    X(YUVA444P9BE, YUVA444P9BE) \
    X(YUVA444P9LE, YUVA444P9LE) \
    X(YUVA420P10BE, YUVA420P10BE) \
    X(YUVA420P10LE, YUVA420P10LE) \
    X(YUVA422P10BE, YUVA422P10BE) \
    X(YUVA422P10LE, YUVA422P10LE) \
    X(YUVA444P10BE, YUVA444P10BE) \
    X(YUVA444P10LE, YUVA444P10LE) \
    X(YUVA420P16BE, YUVA420P16BE) \
    X(YUVA420P16LE, YUVA420P16LE) \
    X(YUVA422P16BE, YUVA422P16BE) \
    X(YUVA422P16LE, YUVA422P16LE) \
    X(YUVA444P16BE, YUVA444P16BE) \
    X(YUVA444P16LE, YUVA444P16LE) \
    X(VDPAU, VDPAU) \
    X(XYZ12LE, XYZ12LE) \
    X(XYZ12BE, XYZ12BE) \
    X(NV16, NV16) \
    X(NV20LE, NV20LE) \
    X(NV20BE, NV20BE) \
    X(RGBA64BE, RGBA64BE) \
    X(RGBA64LE, RGBA64LE) \
    X(BGRA64BE, BGRA64BE) \
    X(BGRA64LE, BGRA64LE) \
    X(YVYU422, YVYU422) \
    X(YA16BE, YA16BE) \
    X(YA16LE, YA16LE) \
    X(GBRAP, GBRAP) \
    X(GBRAP16BE, GBRAP16BE) \
    X(GBRAP16LE, GBRAP16LE) \
    X(QSV, QSV) \
    X(MMAL, MMAL) \
    X(D3D11VA_VLD, D3D11VA_VLD) \
    X(CUDA, CUDA) \
    X(0RGB, 0RGB) \
    X(RGB0, RGB0) \
    X(0BGR, 0BGR) \
    X(BGR0, BGR0) \
    X(YUV420P12BE, YUV420P12BE) \
    X(YUV420P12LE, YUV420P12LE) \
    X(YUV420P14BE, YUV420P14BE) \
    X(YUV420P14LE, YUV420P14LE) \
    X(YUV422P12BE, YUV422P12BE) \
    X(YUV422P12LE, YUV422P12LE) \
    X(YUV422P14BE, YUV422P14BE) \
    X(YUV422P14LE, YUV422P14LE) \
    X(YUV444P12BE, YUV444P12BE) \
    X(YUV444P12LE, YUV444P12LE) \
    X(YUV444P14BE, YUV444P14BE) \
    X(YUV444P14LE, YUV444P14LE) \
    X(GBRP12BE, GBRP12BE) \
    X(GBRP12LE, GBRP12LE) \
    X(GBRP14BE, GBRP14BE) \
    X(GBRP14LE, GBRP14LE) \
    X(YUVJ411P, YUVJ411P) \
    X(Bayer_BGGR8, BAYER_BGGR8) \
    X(Bayer_RGGB8, BAYER_RGGB8) \
    X(Bayer_GBRG8, BAYER_GBRG8) \
    X(Bayer_GRBG8, BAYER_GRBG8) \
    X(Bayer_BGGR16LE, BAYER_BGGR16LE) \
    X(Bayer_BGGR16BE, BAYER_BGGR16BE) \
    X(Bayer_RGGB16LE, BAYER_RGGB16LE) \
    X(Bayer_RGGB16BE, BAYER_RGGB16BE) \
    X(Bayer_GBRG16LE, BAYER_GBRG16LE) \
    X(Bayer_GBRG16BE, BAYER_GBRG16BE) \
    X(Bayer_GRBG16LE, BAYER_GRBG16LE) \
    X(Bayer_GRBG16BE, BAYER_GRBG16BE) \
    X(XVMC, XVMC) \
    X(YUV440P10LE, YUV440P10LE) \
    X(YUV440P10BE, YUV440P10BE) \
    X(YUV440P12LE, YUV440P12LE) \
    X(YUV440P12BE, YUV440P12BE) \
    X(AYUV64LE, AYUV64LE) \
    X(AYUV64BE, AYUV64BE) \
    X(Videotoolbox, VIDEOTOOLBOX) \
    X(P010LE, P010LE) \
    X(P010BE, P010BE) \
    X(GBRAP12BE, GBRAP12BE) \
    X(GBRAP12LE, GBRAP12LE) \
    X(GBRAP10BE, GBRAP10BE) \
    X(GBRAP10LE, GBRAP10LE) \
    X(MediaCodec, MEDIACODEC) \
    X(Gray12BE, GRAY12BE) \
    X(Gray12LE, GRAY12LE) \
    X(Gray10BE, GRAY10BE) \
    X(Gray10LE, GRAY10LE) \
    X(P016LE, P016LE) \
    X(P016BE, P016BE) \
    X(D3D11, D3D11) \
    X(Gray9BE, GRAY9BE) \
    X(Gray9LE, GRAY9LE) \
    X(GBRPF32BE, GBRPF32BE) \
    X(GBRPF32LE, GBRPF32LE) \
    X(GBRAPF32BE, GBRAPF32BE) \
    X(GBRAPF32LE, GBRAPF32LE) \
    X(DRM_Prime, DRM_PRIME) \
    X(OpenCL, OPENCL) \
    X(Gray14BE, GRAY14BE) \
    X(Gray14LE, GRAY14LE) \
    X(GrayF32BE, GRAYF32BE) \
    X(GrayF32LE, GRAYF32LE) \
    X(YUVA422P12BE, YUVA422P12BE) \
    X(YUVA422P12LE, YUVA422P12LE) \
    X(YUVA444P12BE, YUVA444P12BE) \
    X(YUVA444P12LE, YUVA444P12LE) \
    X(NV24, NV24) \
    X(NV42, NV42) \
    X(Vulkan, VULKAN) \
    X(Y210BE, Y210BE) \
    X(Y210LE, Y210LE) \
    X(X2RGB10LE, X2RGB10LE) \
    X(X2RGB10BE, X2RGB10BE) \
    X(X2BGR10LE, X2BGR10LE) \
    X(X2BGR10BE, X2BGR10BE) \
    X(P210BE, P210BE) \
    X(P210LE, P210LE) \
    X(P410BE, P410BE) \
    X(P410LE, P410LE) \
    X(P216BE, P216BE) \
    X(P216LE, P216LE) \
    X(P416BE, P416BE) \
    X(P416LE, P416LE)

namespace media_recorder {

// How the pixels of a frame are laid out: FFmpeg's pixel format number plus one, so that
// 0 means none and a format passes to and from FFmpeg by a fixed offset.
class PixelFormat
{
public:
    // The fixed underlying type lets a 32-bit number outside the listed enumerators be held
    // without undefined behaviour. fromAvPixelFormat relies on this when FFmpeg hands over a
    // format that the list does not name.
    enum Value : qint32 {
        Format_None = 0,
// The value comes from FFmpeg's constant and not from the place in the list: AV_PIX_FMT_YUV420P is
// 0, so Format_YUV420P is 1, and Format_RGB24 is 2 + 1 = 3. Reordering the list therefore changes
// nothing here, but a constant the FFmpeg headers lack stops the build. The numbers belong to the
// headers compiled against, so a stored value may mean another format under a different FFmpeg.
// Pasting the prefix on also makes valid identifiers of names that begin with a digit, such as
// 0RGB.
#define OMBRIX_RECORDER_PIXEL_FORMAT_ENUM(name, av) Format_##name = AV_PIX_FMT_##av + 1,
        OMBRIX_RECORDER_PIXEL_FORMATS(OMBRIX_RECORDER_PIXEL_FORMAT_ENUM)
#undef OMBRIX_RECORDER_PIXEL_FORMAT_ENUM
    };

    // Not explicit, so an enumerator can be passed wherever a PixelFormat is expected. The value
    // is taken unchecked.
    constexpr PixelFormat(Value value = Format_None) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    // Comparisons and switch statements on a PixelFormat work through this conversion, as the
    // class declares no operators of its own for them. The enum turns into an int just as
    // silently, and that int is one above FFmpeg's number: Format_RGB24 gives 3 where FFmpeg
    // expects 2. Use toAvPixelFormat for calls into FFmpeg.
    constexpr operator Value() const { return m_value; }

    // FFmpeg's plane count; 0 for None and for values FFmpeg does not know.
    int planesCount() const;
    // Counts semi-planar layouts as planar: NV12 has one plane of luma and one of interleaved
    // chroma, so 2 planes. None and unknown values count 0 planes and answer false, so false does
    // not prove a packed format.
    bool isPlanar() const { return planesCount() > 1; }
    // FFmpeg's name after the naming rule ("YUV420P", "Gray8", "MonoWhite"); "None" for
    // None, "Unknown" past FFmpeg's list.
    QString name() const;
    // "PixelFormat::Format_" and the name; "Unknown" past FFmpeg's list.
    QString toString() const;

    // -1 (no format) for None and for values past FFmpeg's list.
    int toAvPixelFormat() const;
    // A negative number, such as AV_PIX_FMT_NONE, gives None; 0 gives the first format, with value
    // 1. Numbers past FFmpeg's list are not turned into None, so isolating them takes a
    // toAvPixelFormat call, which answers -1.
    static PixelFormat fromAvPixelFormat(int avPixelFormat);
    // Single-plane formats only; None for premultiplied, indexed, alpha-only and CMYK
    // images and for formats this FFmpeg lacks.
    static PixelFormat fromQImageFormat(QImage::Format format);
    // None when the format has no row in the table. Jpeg frames map to plain YUV420P, so whatever
    // else Qt's format implies, such as the colour range, is not carried over.
    static PixelFormat fromQVideoFrameFormat(QVideoFrameFormat::PixelFormat format);

    // The number of FFmpeg's formats (values 1 to this count are FFmpeg's).
    static int avPixelFormatsCount();
    // The naming rule applied to one of FFmpeg's names ("gray" -> "Gray8").
    static QString nameFromAvName(const QString &avName);

private:
    // May hold a number FFmpeg does not know; the methods that need a real format check the range
    // themselves.
    Value m_value;
};

// Prints the toString() text without quotes, for example PixelFormat::Format_NV12.
QDebug operator<<(QDebug debug, const PixelFormat &pixelFormat);

} // namespace media_recorder

// The macro specialises a Qt template and so has to stand outside the namespace, with the type's
// full name. It lets a QVariant carry the format.
Q_DECLARE_METATYPE(media_recorder::PixelFormat)
