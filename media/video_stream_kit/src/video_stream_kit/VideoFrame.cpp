/*
 * Builds a picture with its sequence number and describes it for logs, giving the image's format
 * and size but not its pixels.
 */
#include "video_stream_kit/VideoFrame.h"

#include <QDebug>
#include <QMetaEnum>

VideoFrame::VideoFrame(quint32 sequenceNumber, const QImage &frameImage)
    : sequenceNumber(sequenceNumber)
    , frameImage(frameImage)
{
}

QString VideoFrame::toString() const
{
    if (!isValid())
        return QStringLiteral("VideoFrame[invalid]");
    // valueToKey returns null for a value without an enumerator name, hence the "?" fallback
    // below.
    const char *format = QMetaEnum::fromType<QImage::Format>().valueToKey(frameImage.format());
    return QStringLiteral("VideoFrame[sequenceNumber=%1,frameImage=(format=%2,resolution=%3x%4),userData=(size=%5)]")
        .arg(sequenceNumber)
        .arg(QLatin1String(format ? format : "?"))
        .arg(frameImage.width())
        .arg(frameImage.height())
        .arg(userData.size());
}

QDebug operator<<(QDebug debug, const VideoFrame &frame)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << frame.toString();
    return debug;
}
