#pragma once

#include <QByteArray>
#include <QList>

namespace av_media_kit {

// One typed blob attached to an encoded video packet.
class VideoPacketExtraData
{
public:
    enum Type : quint8 {
        Invalid = 0,
        // An FFmpeg packet side-data entry as an ArgList of Int32 type and ByteArray payload.
        AVPacketSideData = 1,
    };

    VideoPacketExtraData() = default;
    VideoPacketExtraData(Type type, const QByteArray &data) : m_isNull(false), m_type(type), m_data(data) {}

    // ArgList of UInt8 type and ByteArray data; empty for a null item.
    QByteArray toByteArray() const;
    // Leaves the output unchanged on failure.
    static bool fromByteArray(const QByteArray &bytes, VideoPacketExtraData *videoPacketExtraData);

    bool operator==(const VideoPacketExtraData &other) const
    {
        return m_isNull == other.m_isNull && m_type == other.m_type && m_data == other.m_data;
    }
    bool operator!=(const VideoPacketExtraData &other) const { return !(*this == other); }

    bool m_isNull = true;
    Type m_type = Invalid;
    QByteArray m_data;
};

// The extra data of a packet; its byte form travels as the auxiliary data of video
// frame messages.
class VideoPacketExtraDataList : public QList<VideoPacketExtraData>
{
public:
    VideoPacketExtraDataList() = default;

    // ArgList of one ByteArray per item; empty for an empty list.
    QByteArray toByteArray() const;
    // Leaves the output unchanged on failure.
    static bool fromByteArray(const QByteArray &bytes, VideoPacketExtraDataList *videoPacketExtraDataList);
};

} // namespace av_media_kit
