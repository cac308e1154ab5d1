/*
 * Builds a packet whose null flag is false, even for empty data; the parts are stored as given,
 * without checks.
 */
#include "AudioPacket.h"

namespace av_media_kit {

AudioPacket::AudioPacket(const AudioFrameFormat &audioFrameFormat, Duration duration, quint16 rtpSequenceNumber,
                         quint32 rtpTimestamp, const QByteArray &data)
    : m_isNull(false), m_audioFrameFormat(audioFrameFormat), m_duration(duration),
      m_rtpSequenceNumber(rtpSequenceNumber), m_rtpTimestamp(rtpTimestamp), m_data(data)
{
}

} // namespace av_media_kit
