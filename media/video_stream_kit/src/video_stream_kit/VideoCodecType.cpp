/*
 * Converts codec numbers to checked values and to text, with one name table deciding which numbers
 * are known.
 */
#include "video_stream_kit/VideoCodecType.h"

#include <QDebug>

namespace {

// Null means unknown, and fromInt relies on that. A new codec needs a case here, or fromInt turns
// it into None; all() keeps its own list.
const char *knownName(qint32 value)
{
    switch (value) {
    case VideoCodecType::None:
        return "None";
    case VideoCodecType::VP9:
        return "VP9";
    case VideoCodecType::FFMPEG_H264:
        return "FFMPEG_H264";
    case VideoCodecType::FFMPEG_HEVC:
        return "FFMPEG_HEVC";
    case VideoCodecType::FFMPEG_VP9:
        return "FFMPEG_VP9";
    default:
        return nullptr;
    }
}

} // namespace

VideoCodecType VideoCodecType::fromInt(int value)
{
    if (knownName(value) == nullptr) {
        qCritical() << "Unexpected value:" << value;
        return None;
    }
    return VideoCodecType(qint32(value));
}

QList<VideoCodecType> VideoCodecType::all()
{
    return {VP9, FFMPEG_VP9, FFMPEG_H264, FFMPEG_HEVC, None};
}

QString VideoCodecType::toString() const
{
    const char *name = knownName(m_value);
    if (name == nullptr)
        return QStringLiteral("Unknown(%1)").arg(m_value);
    return QStringLiteral("VideoCodecType::") + QLatin1String(name);
}

QString VideoCodecType::shortName() const
{
    const QString text = toString();
    // "VideoCodecType::VP9" gives "VP9". "Unknown(7)" has no colon, so lastIndexOf returns -1 and
    // the text is taken whole from position 0.
    return text.mid(text.lastIndexOf(QLatin1Char(':')) + 1);
}

QDebug operator<<(QDebug debug, const VideoCodecType &codecType)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << codecType.toString();
    return debug;
}
