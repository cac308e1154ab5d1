/*
 * Stores the streamer settings as a config section whose fields are described once, in a table of
 * key, member and default. Loading, saving and comparing all walk that table, so a new setting
 * needs a member and a row there. The number accessors clamp on both reading and writing.
 */
#include "impl/VideoStreamerConfig.h"

#include "application_config/ConfigSectionFields.h"

#include <algorithm>

namespace video_streamer_impl {

const QString VideoStreamerConfig::ClassName = QStringLiteral("VideoStreamerConfig");

namespace {

// The coding format as a signed 8-bit number in decimal text; unknown numbers read as
// Undefined (logged by fromInt).
struct CodingFormatCodec
{
    // The value is narrowed to qint8, so format numbers must stay within -128..127 to be read back
    // unchanged.
    static void put(Opts *opts, const QString &key, VideoCodingFormat value)
    {
        opts->putInt8(key, qint8(value.value()));
    }
    // The default goes through the same number form as a stored value, so both pass fromInt.
    static VideoCodingFormat get(const Opts &opts, const QString &key, VideoCodingFormat defaultValue)
    {
        return VideoCodingFormat::fromInt(opts.getInt8(key, qint8(defaultValue.value())));
    }
};

} // namespace

// The return type is deduced, so this definition must stand above the methods that use it.
const auto &VideoStreamerConfig::fields()
{
    using namespace config_section_fields;
    using S = VideoStreamerConfig;
    // Built at the first call and shared by all instances, as it holds member pointers and not
    // values.
    static const auto table = std::make_tuple(
        field("m_isUseNewVideoStreamer", &S::m_isUseNewVideoStreamer, true),
        field<CodingFormatCodec>("m_videoCodingFormat", &S::m_videoCodingFormat, VideoCodingFormat(VideoCodingFormat::H264)),
        field("m_videoFramesPerSecond", &S::m_videoFramesPerSecond, 30),
        field("m_videoFrameSizeNumber", &S::m_videoFrameSizeNumber, 12));
    return table;
}

VideoStreamerConfig::VideoStreamerConfig()
    : TypedConfigSection(QStringLiteral("VideoStreamer"))
{
    // Loading from empty options fills the members, which have no initializers of their own, with
    // the table's defaults.
    fromOpts(Opts());
}

Opts VideoStreamerConfig::toOpts() const
{
    return config_section_fields::toOpts(*this, fields());
}

void VideoStreamerConfig::fromOpts(const Opts &opts)
{
    config_section_fields::fromOpts(*this, opts, fields());
}

bool VideoStreamerConfig::operator==(const VideoStreamerConfig &other) const
{
    return config_section_fields::equal(*this, other, fields());
}

qint32 VideoStreamerConfig::videoFramesPerSecond() const
{
    // Clamped here too, because loading writes the member without passing the setter.
    return std::clamp(m_videoFramesPerSecond, 1, 60);
}

void VideoStreamerConfig::setVideoFramesPerSecond(qint32 value)
{
    m_videoFramesPerSecond = std::clamp(value, 1, 60);
}

qint32 VideoStreamerConfig::videoFrameSizeNumber() const
{
    return std::clamp(m_videoFrameSizeNumber, 1, 30);
}

void VideoStreamerConfig::setVideoFrameSizeNumber(qint32 value)
{
    m_videoFrameSizeNumber = std::clamp(value, 1, 30);
}

QSize VideoStreamerConfig::videoFrameSizeNumberToSize(qint32 number)
{
    // The default number 12 gives 360x240; 0 is raised to 1 and gives 30x20, and 40 is lowered to
    // 30 and gives 900x600.
    const qint32 n = std::clamp(number, 1, 30);
    return QSize(30 * n, 20 * n);
}

} // namespace video_streamer_impl
