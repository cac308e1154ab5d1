/*
 * Converts pixel formats between this program's numbering, FFmpeg's and Qt's, and gives them
 * names. The names come from a list built on first use by walking FFmpeg's descriptors, and the
 * size of that list is also the upper bound for a valid value. Conversions to FFmpeg's number go
 * through one range check, on which the naming and the plane count rely. Qt's formats are matched
 * through two constant tables, where a missing row means no format.
 */
#include "PixelFormat.h"

#include <QList>

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace media_recorder {

namespace {

// FFmpeg's formats walked once through their descriptors: the name of every format by
// its number.
const QList<QString> &namesByAvPixelFormat()
{
    // A function-local static is initialised once even when several threads arrive together, and
    // it is only read afterwards.
    static const QList<QString> names = [] {
        QList<QString> list;
        const AVPixFmtDescriptor *descriptor = nullptr;
        while ((descriptor = av_pix_fmt_desc_next(descriptor))) {
            const int id = av_pix_fmt_desc_get_id(descriptor);
            if (id < 0)
                continue;
            // Numbers may have gaps, as the walk passes over entries without a descriptor. Growing
            // the list to the number plus one leaves empty strings in the gaps, which name()
            // reports as "Unknown".
            if (id >= list.size())
                list.resize(id + 1);
            list[id] = PixelFormat::nameFromAvName(QString::fromLatin1(descriptor->name));
        }
        return list;
    }();
    return names;
}

// Qt defines its 32-bit RGB formats as whole integers, while FFmpeg names bytes in memory order.
// On a little-endian machine 0xAARRGGBB is stored as B, G, R, A, so Format_ARGB32 pairs with BGRA.
// The 16-bit entries name the LE variants for the same reason.
struct QImageFormatRow
{
    QImage::Format qt;
    PixelFormat::Value format;
};

// Qt's 16- and 32-bit float RGBA formats have no match in this FFmpeg.
constexpr QImageFormatRow QImageFormats[] = {
    {QImage::Format_Mono, PixelFormat::Format_MonoWhite},
    {QImage::Format_RGB32, PixelFormat::Format_BGR0},
    {QImage::Format_ARGB32, PixelFormat::Format_BGRA},
    {QImage::Format_RGB16, PixelFormat::Format_RGB565LE},
    {QImage::Format_RGB555, PixelFormat::Format_RGB555LE},
    {QImage::Format_RGB888, PixelFormat::Format_RGB24},
    {QImage::Format_RGB444, PixelFormat::Format_RGB444LE},
    {QImage::Format_RGBX8888, PixelFormat::Format_RGB0},
    {QImage::Format_RGBA8888, PixelFormat::Format_RGBA},
    {QImage::Format_BGR30, PixelFormat::Format_X2BGR10LE},
    {QImage::Format_RGB30, PixelFormat::Format_X2RGB10LE},
    {QImage::Format_Grayscale8, PixelFormat::Format_Gray8},
    {QImage::Format_RGBX64, PixelFormat::Format_RGBA64LE},
    {QImage::Format_RGBA64, PixelFormat::Format_RGBA64LE},
    {QImage::Format_Grayscale16, PixelFormat::Format_Gray16LE},
    {QImage::Format_BGR888, PixelFormat::Format_BGR24},
};

struct QVideoFormatRow
{
    QVideoFrameFormat::PixelFormat qt;
    PixelFormat::Value format;
};

// Two Qt formats may share one target, as Jpeg and YUV420P do, so the table cannot be read
// backwards without choosing between them.
constexpr QVideoFormatRow QVideoFormats[] = {
    {QVideoFrameFormat::Format_ARGB8888, PixelFormat::Format_ARGB},
    {QVideoFrameFormat::Format_XRGB8888, PixelFormat::Format_0RGB},
    {QVideoFrameFormat::Format_BGRA8888, PixelFormat::Format_BGRA},
    {QVideoFrameFormat::Format_BGRX8888, PixelFormat::Format_BGR0},
    {QVideoFrameFormat::Format_ABGR8888, PixelFormat::Format_ABGR},
    {QVideoFrameFormat::Format_XBGR8888, PixelFormat::Format_0BGR},
    {QVideoFrameFormat::Format_RGBA8888, PixelFormat::Format_RGBA},
    {QVideoFrameFormat::Format_RGBX8888, PixelFormat::Format_RGB0},
    {QVideoFrameFormat::Format_YUV420P, PixelFormat::Format_YUV420P},
    {QVideoFrameFormat::Format_Jpeg, PixelFormat::Format_YUV420P},
    {QVideoFrameFormat::Format_YUV422P, PixelFormat::Format_YUV422P},
    {QVideoFrameFormat::Format_UYVY, PixelFormat::Format_UYVY422},
    {QVideoFrameFormat::Format_YUYV, PixelFormat::Format_YUYV422},
    {QVideoFrameFormat::Format_NV12, PixelFormat::Format_NV12},
    {QVideoFrameFormat::Format_NV21, PixelFormat::Format_NV21},
    {QVideoFrameFormat::Format_Y8, PixelFormat::Format_Gray8},
    {QVideoFrameFormat::Format_Y16, PixelFormat::Format_Gray16LE},
    {QVideoFrameFormat::Format_P010, PixelFormat::Format_P010LE},
    {QVideoFrameFormat::Format_P016, PixelFormat::Format_P016LE},
    {QVideoFrameFormat::Format_YUV420P10, PixelFormat::Format_YUV420P10LE},
};

} // namespace

int PixelFormat::avPixelFormatsCount()
{
    // The size is the highest number plus one, gaps included, which makes it usable as a bound for
    // values.
    return static_cast<int>(namesByAvPixelFormat().size());
}

QString PixelFormat::nameFromAvName(const QString &avName)
{
    struct Exception
    {
        const char *avName;
        const char *name;
    };
    // Names the general rules below would spell differently from the enumerators. They are tested
    // first: plain "gray" would otherwise come out as "Gray" without its 8.
    static constexpr Exception Exceptions[] = {
        {"gray", "Gray8"},           {"monow", "MonoWhite"},         {"monob", "MonoBlack"},
        {"pal8", "Palette8"},        {"bgr4_byte", "BGR4_Byte"},     {"rgb4_byte", "RGB4_Byte"},
        {"videotoolbox_vld", "Videotoolbox"}, {"mediacodec", "MediaCodec"}, {"drm_prime", "DRM_Prime"},
        {"opencl", "OpenCL"},        {"vulkan", "Vulkan"},
    };
    for (const Exception &e : Exceptions) {
        if (avName == QLatin1String(e.avName))
            return QString::fromLatin1(e.name);
    }
    // Keeps the mixed-case prefix and raises the rest: "gray16le" loses its 4 letters, leaving
    // "16le", and becomes "Gray16LE". The bayer rule cuts 6 characters, so "bayer_bggr8" becomes
    // "Bayer_BGGR8".
    if (avName.startsWith(QLatin1String("gray")))
        return QStringLiteral("Gray") + avName.mid(4).toUpper();
    if (avName.startsWith(QLatin1String("bayer_")))
        return QStringLiteral("Bayer_") + avName.mid(6).toUpper();
    return avName.toUpper();
}

int PixelFormat::planesCount() const
{
    // FFmpeg answers a negative error code for a number it has no descriptor for, including the -1
    // that None turns into.
    const int count = av_pix_fmt_count_planes(static_cast<AVPixelFormat>(toAvPixelFormat()));
    return count < 0 ? 0 : count;
}

QString PixelFormat::name() const
{
    if (m_value == Format_None)
        return QStringLiteral("None");
    const QList<QString> &names = namesByAvPixelFormat();
    const int index = toAvPixelFormat();
    // A non-negative index is below the list size, since toAvPixelFormat checks against that same
    // size, so at() stays in range.
    if (index < 0 || names.at(index).isEmpty())
        return QStringLiteral("Unknown");
    return names.at(index);
}

QString PixelFormat::toString() const
{
    const QString text = name();
    if (text == QLatin1String("Unknown"))
        return text;
    return QStringLiteral("PixelFormat::Format_") + text;
}

// Undoes the offset of one: value 1 gives FFmpeg's 0. The upper bound is inclusive, because with a
// count of 200 the last value is 200 and its number 199.
int PixelFormat::toAvPixelFormat() const
{
    if (m_value < 1 || m_value > avPixelFormatsCount())
        return AV_PIX_FMT_NONE;
    return m_value - 1;
}

// Has no upper check: a number past the list is kept, and name() and toAvPixelFormat() deal with
// it later.
PixelFormat PixelFormat::fromAvPixelFormat(int avPixelFormat)
{
    if (avPixelFormat < 0)
        return PixelFormat(Format_None);
    return PixelFormat(static_cast<Value>(avPixelFormat + 1));
}

PixelFormat PixelFormat::fromQImageFormat(QImage::Format format)
{
    for (const QImageFormatRow &row : QImageFormats) {
        if (row.qt == format)
            return PixelFormat(row.format);
    }
    return PixelFormat(Format_None);
}

PixelFormat PixelFormat::fromQVideoFrameFormat(QVideoFrameFormat::PixelFormat format)
{
    for (const QVideoFormatRow &row : QVideoFormats) {
        if (row.qt == format)
            return PixelFormat(row.format);
    }
    return PixelFormat(Format_None);
}

QDebug operator<<(QDebug debug, const PixelFormat &pixelFormat)
{
    // Restores the caller's stream settings on return, so noquote affects this value alone.
    const QDebugStateSaver saver(debug);
    debug.noquote() << pixelFormat.toString();
    return debug;
}

} // namespace media_recorder
