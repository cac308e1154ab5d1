#pragma once

#include "video_stream_kit/VideoCodecType.h"

#include <QSize>
#include <QString>

class QDebug;

// What a VideoStreamEncoder produces: codec, size, rate, bitrate and key-frame period.
class VideoStreamEncoderConfig
{
public:
    VideoStreamEncoderConfig() = default;
    // The frame rate is held within [0.001, 30] (a negative one becomes 30), the bitrate
    // (kbit/s) within [4, 20000]; a negative key-frame distance means none.
    VideoStreamEncoderConfig(VideoCodecType codecType, const QSize &frameSize, double frameRate,
                             quint32 targetBitrate, qint32 keyFrameDistanceMs, bool isSvcEnabled,
                             bool tuneForScreenSharing);

    void setFrameSize(const QSize &frameSize) { m_frameSize = frameSize; }
    void setFrameRate(double frameRate);
    void setTargetBitrate(quint32 targetBitrate);

    bool isValid() const;
    QString toString() const;

    friend bool operator==(const VideoStreamEncoderConfig &a, const VideoStreamEncoderConfig &b);
    friend bool operator!=(const VideoStreamEncoderConfig &a, const VideoStreamEncoderConfig &b) { return !(a == b); }

    VideoCodecType m_codecType;
    QSize m_frameSize = QSize(0, 0);
    double m_frameRate = 0;
    quint32 m_targetBitrate = 0;
    qint32 m_keyFrameDistanceMs = -1;
    bool m_isSvcEnabled = false;
    bool m_tuneForScreenSharing = false;
};

QDebug operator<<(QDebug debug, const VideoStreamEncoderConfig &config);
