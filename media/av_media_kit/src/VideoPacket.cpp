/*
 * Builds a packet whose null flag is false whatever the data; timestamps and time base are stored
 * as given, without conversion.
 */
#include "VideoPacket.h"

namespace av_media_kit {

VideoPacket::VideoPacket(const QByteArray &data, int streamIndex, bool isKeyFrame, qint64 duration, qint64 pts,
                         qint64 dts, const QSize &timeBase, const VideoPacketExtraDataList &extraDataList)
    : m_isNull(false), m_data(data), m_streamIndex(streamIndex), m_isKeyFrame(isKeyFrame), m_duration(duration),
      m_pts(pts), m_dts(dts), m_timeBase(timeBase), m_extraDataList(extraDataList)
{
}

} // namespace av_media_kit
