#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class QDebug;

// The codec that produced an encoded video frame of the video stream kit.
class VideoCodecType
{
public:
    enum Value : qint32 { None = 0, VP9 = 1, FFMPEG_H264 = 2, FFMPEG_HEVC = 3, FFMPEG_VP9 = 4 };

    constexpr VideoCodecType(Value value = None) : m_value(value) {}
    // Holds any number, known or not; fromInt is the checked way in.
    constexpr explicit VideoCodecType(qint32 rawValue) : m_value(rawValue) {}

    // 0 to 4 map to themselves; anything else is logged and becomes None.
    static VideoCodecType fromInt(int value);
    // VP9, FFMPEG_VP9, FFMPEG_H264, FFMPEG_HEVC, None.
    static QList<VideoCodecType> all();

    constexpr qint32 value() const { return m_value; }
    // Comparisons and switches go through the enumeration (unknown numbers included).
    constexpr operator Value() const { return Value(m_value); }

    // "VideoCodecType::VP9", or "Unknown(7)".
    QString toString() const;
    // The part of toString() after its last colon.
    QString shortName() const;

private:
    qint32 m_value;
};

QDebug operator<<(QDebug debug, const VideoCodecType &codecType);

Q_DECLARE_METATYPE(VideoCodecType)
