#pragma once

#include "AudioFrameFormat.h"

#include <QByteArray>

namespace av_media_kit {

// One encoded audio packet with its RTP numbering.
class AudioPacket
{
public:
    // Samples per channel covered by a packet at 48000 Hz.
    enum Duration {
        Duration10ms = 480,
        Duration20ms = 960,
        Duration40ms = 1920,
        Duration60ms = 2880,
    };

    AudioPacket() = default;
    AudioPacket(const AudioFrameFormat &audioFrameFormat, Duration duration, quint16 rtpSequenceNumber,
                quint32 rtpTimestamp, const QByteArray &data);

    bool m_isNull = true;
    AudioFrameFormat m_audioFrameFormat;
    Duration m_duration = Duration20ms;
    quint16 m_rtpSequenceNumber = 0;
    quint32 m_rtpTimestamp = 0;
    QByteArray m_data;
};

} // namespace av_media_kit
