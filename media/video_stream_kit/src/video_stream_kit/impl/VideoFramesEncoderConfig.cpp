/*
 * Builds an encoder configuration from explicit values and prints it for logs.
 */
#include "video_stream_kit/impl/VideoFramesEncoderConfig.h"

#include <QDebug>

namespace video_stream_kit_impl {

// The values are stored unchecked. Using this constructor is what makes a configuration non-null,
// even when the values equal the defaults.
VideoFramesEncoderConfig::VideoFramesEncoderConfig(VideoCodecType codecType, const QSize &frameSize,
                                                   const FrameRate &frameRate, quint32 targetBitrate,
                                                   quint32 keyFrameDistance, bool isSvcEnabled,
                                                   bool tuneForScreenSharing)
    : m_codecType(codecType)
    , m_frameSize(frameSize)
    , m_frameRate(frameRate)
    , m_targetBitrate(targetBitrate)
    , m_keyFrameDistance(keyFrameDistance)
    , m_isSvcEnabled(isSvcEnabled)
    , m_tuneForScreenSharing(tuneForScreenSharing)
    , m_isNull(false)
{
}

QString VideoFramesEncoderConfig::toString() const
{
    if (m_isNull)
        return QStringLiteral("VideoFramesEncoderConfig[Null]");
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    // Each single arg call fills the lowest marker left, so the calls must follow the order of the
    // text; the last one fills %7 and %8 together.
    return QStringLiteral("VideoFramesEncoderConfig[m_codecType=%1,m_frameSize=%2x%3,m_frameRate=%4,"
                          "m_targetBitrate=%5,m_keyFrameDistance=%6,m_isSvcEnabled=%7,m_tuneForScreenSharing=%8]")
        .arg(m_codecType.toString())
        .arg(m_frameSize.width())
        .arg(m_frameSize.height())
        .arg(m_frameRate.toString())
        .arg(m_targetBitrate)
        .arg(m_keyFrameDistance)
        .arg(flag(m_isSvcEnabled), flag(m_tuneForScreenSharing));
}

QDebug operator<<(QDebug debug, const VideoFramesEncoderConfig &config)
{
    // Without the saver, noquote and nospace would stay switched on for whatever the caller writes
    // next to the same stream.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << config.toString();
    return debug;
}

} // namespace video_stream_kit_impl
