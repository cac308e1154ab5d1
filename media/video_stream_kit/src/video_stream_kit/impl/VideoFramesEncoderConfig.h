/*
 * Carries the settings given to VideoFramesEncoder::configure. FFMPEGEncoder compares a new set
 * with its current one, and a difference in one setting is enough to make it rebuild the codec
 * context.
 */
#pragma once

#include "video_stream_kit/VideoCodecType.h"
#include "video_stream_kit/impl/FrameRate.h"

#include <QSize>
#include <QString>

#include <limits>

class QDebug;

namespace video_stream_kit_impl {

// What a frame codec is configured with.
class VideoFramesEncoderConfig
{
public:
    // Key-frame distance meaning "no periodic key frames".
    static constexpr quint32 NoKeyFrameDistance = std::numeric_limits<quint32>::max();

    VideoFramesEncoderConfig() = default;
    VideoFramesEncoderConfig(VideoCodecType codecType, const QSize &frameSize, const FrameRate &frameRate,
                             quint32 targetBitrate, quint32 keyFrameDistance, bool isSvcEnabled,
                             bool tuneForScreenSharing);

    bool isNull() const { return m_isNull; }
    QString toString() const;

    // The null flag is not compared.
    friend bool operator==(const VideoFramesEncoderConfig &a, const VideoFramesEncoderConfig &b)
    {
        // A new setting has to be compared here too, or a change of it alone would leave the
        // running encoder as it was.
        return a.m_codecType == b.m_codecType && a.m_frameSize == b.m_frameSize && a.m_frameRate == b.m_frameRate
            && a.m_targetBitrate == b.m_targetBitrate && a.m_keyFrameDistance == b.m_keyFrameDistance
            && a.m_isSvcEnabled == b.m_isSvcEnabled && a.m_tuneForScreenSharing == b.m_tuneForScreenSharing;
    }
    friend bool operator!=(const VideoFramesEncoderConfig &a, const VideoFramesEncoderConfig &b) { return !(a == b); }

    VideoCodecType m_codecType;
    QSize m_frameSize = QSize(-1, -1);
    FrameRate m_frameRate;
    // In kilobits per second: FFMPEGEncoder multiplies it by 1000.
    quint32 m_targetBitrate = 0;
    // Counted in frames; 0 makes FFMPEGEncoder use a group size of 1, so every frame is a key
    // frame.
    quint32 m_keyFrameDistance = 0;
    bool m_isSvcEnabled = false;
    // FFMPEGEncoder reads this for VP9 alone.
    bool m_tuneForScreenSharing = false;
    // Filling in the fields of a default-constructed object leaves this true.
    bool m_isNull = true;
};

QDebug operator<<(QDebug debug, const VideoFramesEncoderConfig &config);

} // namespace video_stream_kit_impl
