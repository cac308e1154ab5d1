#pragma once

#include "VideoPacketExtraData.h"

#include <QByteArray>
#include <QMetaType>
#include <QSize>

#include <vector>

namespace av_media_kit {

// One encoded picture. Timestamps are in units of the time base; -1 is unknown.
class VideoPacket
{
public:
    VideoPacket() = default;
    VideoPacket(const QByteArray &data, int streamIndex, bool isKeyFrame, qint64 duration, qint64 pts, qint64 dts,
                const QSize &timeBase, const VideoPacketExtraDataList &extraDataList);

    bool m_isNull = true;
    QByteArray m_data;
    int m_streamIndex = -1;
    bool m_isKeyFrame = false;
    qint64 m_duration = -1;
    qint64 m_pts = -1;
    qint64 m_dts = -1;
    // Width is the numerator, height the denominator.
    QSize m_timeBase = QSize(-1, -1);
    VideoPacketExtraDataList m_extraDataList;
};

} // namespace av_media_kit

Q_DECLARE_METATYPE(av_media_kit::VideoPacket)
Q_DECLARE_METATYPE(std::vector<av_media_kit::VideoPacket>)
