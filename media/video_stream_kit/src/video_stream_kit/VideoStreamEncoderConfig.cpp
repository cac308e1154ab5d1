/*
 * Keeps encoder settings within workable limits and compares and prints them. The constructor
 * passes size, rate and bitrate through the setters, so the limits apply there too; the fields are
 * public, however, and a direct assignment bypasses them. That is why isValid checks the values
 * again.
 */
#include "video_stream_kit/VideoStreamEncoderConfig.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

VideoStreamEncoderConfig::VideoStreamEncoderConfig(VideoCodecType codecType, const QSize &frameSize, double frameRate,
                                                   quint32 targetBitrate, qint32 keyFrameDistanceMs,
                                                   bool isSvcEnabled, bool tuneForScreenSharing)
    : m_codecType(codecType)
    , m_keyFrameDistanceMs(keyFrameDistanceMs)
    , m_isSvcEnabled(isSvcEnabled)
    , m_tuneForScreenSharing(tuneForScreenSharing)
{
    setFrameSize(frameSize);
    setFrameRate(frameRate);
    setTargetBitrate(targetBitrate);
}

void VideoStreamEncoderConfig::setFrameRate(double frameRate)
{
    // NaN compares false with everything, so it would pass both the sign test and the clamp
    // unchanged.
    if (std::isnan(frameRate))
        frameRate = 30;
    // Zero and negative differ: 0 becomes 0.001, -5 becomes 30, and 60 is cut to 30.
    m_frameRate = frameRate < 0 ? 30.0 : std::clamp(frameRate, 0.001, 30.0);
}

void VideoStreamEncoderConfig::setTargetBitrate(quint32 targetBitrate)
{
    // 0 becomes 4 and 50000 becomes 20000, so a bitrate of 0 remains only in a config whose setter
    // never ran.
    m_targetBitrate = std::clamp<quint32>(targetBitrate, 4, 20000);
}

bool VideoStreamEncoderConfig::isValid() const
{
    return m_frameSize.width() >= 1 && m_frameSize.height() >= 1 && m_frameRate >= 0.001 && m_targetBitrate != 0;
}

bool operator==(const VideoStreamEncoderConfig &a, const VideoStreamEncoderConfig &b)
{
    // Rates match within a relative 1e-12, about 3e-11 at 30 fps. Two zero rates are equal, but
    // zero never matches a non-zero rate.
    const bool sameRate =
        std::abs(a.m_frameRate - b.m_frameRate) * 1e12 <= std::min(std::abs(a.m_frameRate), std::abs(b.m_frameRate));
    return a.m_codecType == b.m_codecType && a.m_frameSize == b.m_frameSize && sameRate
        && a.m_targetBitrate == b.m_targetBitrate && a.m_keyFrameDistanceMs == b.m_keyFrameDistanceMs
        && a.m_isSvcEnabled == b.m_isSvcEnabled && a.m_tuneForScreenSharing == b.m_tuneForScreenSharing;
}

QString VideoStreamEncoderConfig::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("VideoStreamEncoderConfig[m_codecType=%1,m_frameSize=%2x%3,m_frameRate=%4,"
                          "m_targetBitrate=%5,m_keyFrameDistanceMs=%6,m_isSvcEnabled=%7,m_tuneForScreenSharing=%8]")
        .arg(m_codecType.toString())
        .arg(m_frameSize.width())
        .arg(m_frameSize.height())
        .arg(m_frameRate)
        .arg(m_targetBitrate)
        .arg(m_keyFrameDistanceMs)
        .arg(flag(m_isSvcEnabled), flag(m_tuneForScreenSharing));
}

QDebug operator<<(QDebug debug, const VideoStreamEncoderConfig &config)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << config.toString();
    return debug;
}
