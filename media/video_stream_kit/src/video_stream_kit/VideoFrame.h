#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QString>

class QDebug;

// One picture of the video stream kit with the producer's sequence number (0: no
// frame). The user data rides unchanged through an encoder and a decoder.
class VideoFrame
{
public:
    VideoFrame() = default;
    VideoFrame(quint32 sequenceNumber, const QImage &frameImage);

    bool isValid() const { return sequenceNumber != 0 && !frameImage.isNull(); }
    QString toString() const;

    quint32 sequenceNumber = 0;
    QImage frameImage;
    QByteArray userData;
};

QDebug operator<<(QDebug debug, const VideoFrame &frame);

Q_DECLARE_METATYPE(VideoFrame)
