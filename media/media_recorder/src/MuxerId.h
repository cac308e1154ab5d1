#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// The containers the recorder writes: X(enumerator, value, FFmpeg muxer name).
#define OMBRIX_RECORDER_MUXERS(X) \
    X(ADTS, 1, "adts")            \
    X(AVI, 2, "avi")              \
    X(EAC3, 3, "eac3")            \
    X(F4V, 4, "f4v")              \
    X(FLAC, 5, "flac")            \
    X(FLV, 6, "flv")              \
    X(H264, 7, "h264")            \
    X(HEVC, 8, "hevc")            \
    X(Matroska, 9, "matroska")    \
    X(MOV, 10, "mov")             \
    X(MP3, 11, "mp3")             \
    X(MP4, 12, "mp4")             \
    X(MPEG, 13, "mpeg")           \
    X(OGG, 14, "ogg")             \
    X(OPUS, 15, "opus")           \
    X(WAV, 16, "wav")             \
    X(WEBM, 17, "webm")

namespace media_recorder {

// One container the recorder can write.
class MuxerId
{
public:
    enum MuxerIdValue : int {
        None = 0,
#define OMBRIX_RECORDER_MUXER_ENUM(name, value, muxer) name = value,
        OMBRIX_RECORDER_MUXERS(OMBRIX_RECORDER_MUXER_ENUM)
#undef OMBRIX_RECORDER_MUXER_ENUM
    };

    constexpr MuxerId(MuxerIdValue value = None) : m_value(value) {}

    constexpr MuxerIdValue value() const { return m_value; }
    constexpr bool isNull() const { return m_value == None; }
    // FFmpeg's muxer name; empty for None and unknown values.
    QString muxerName() const;
    // "MP4"; "None"; "Unknown" past the list.
    QString name() const;
    // "MuxerId::MP4"; "Unknown" past the list.
    QString toString() const;

    constexpr bool operator==(const MuxerId &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const MuxerId &other) const { return m_value != other.m_value; }

    // ADTS to WEBM in value order.
    static QList<MuxerId> allMuxerIds();

private:
    MuxerIdValue m_value;
};

} // namespace media_recorder

Q_DECLARE_METATYPE(media_recorder::MuxerId)
