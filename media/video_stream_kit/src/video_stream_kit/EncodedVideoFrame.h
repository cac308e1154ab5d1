#pragma once

#include "video_stream_kit/VideoCodecType.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QSize>
#include <QString>

class QDebug;

// One spatial layer of an encoded frame: the picture size it decodes to, the bitrate
// (kbit/s) the encoder was given for it and its compressed bytes.
class EncodedVideoFrameSVCLayer
{
public:
    EncodedVideoFrameSVCLayer() = default;
    EncodedVideoFrameSVCLayer(const QSize &resolution, quint32 bitrate, const QByteArray &data);

    bool isValid() const;
    QString toString() const;

    QSize resolution;
    quint32 bitrate = 0;
    QByteArray data;
};

// The compressed form of one VideoFrame: its layers, lowest resolution first. The byte
// form (toByteArray/fromByteArray) is a wire format read by other clients.
class EncodedVideoFrame
{
public:
    EncodedVideoFrame() = default;
    EncodedVideoFrame(VideoCodecType codecType, quint32 sequenceNumber, const QSize &originalFrameSize,
                      const QList<EncodedVideoFrameSVCLayer> &layers, bool isKeyFrame);

    bool isNull() const { return m_isNull; }
    bool isValid() const;
    // The size of the last (largest) layer; -1 x -1 without layers.
    QSize maxResolution() const;

    // Empty for a null frame.
    QByteArray toByteArray() const;
    // A null frame, after one critical log line, when the bytes do not read.
    static EncodedVideoFrame fromByteArray(const QByteArray &data);

    QString toString() const;

    VideoCodecType codecType;
    quint32 sequenceNumber = 0;
    QSize originalFrameSize = QSize(-1, -1);
    QList<EncodedVideoFrameSVCLayer> layers;
    bool isKeyFrame = false;
    QByteArray userData;

private:
    bool m_isNull = true;
};

QDebug operator<<(QDebug debug, const EncodedVideoFrameSVCLayer &layer);
QDebug operator<<(QDebug debug, const EncodedVideoFrame &frame);

Q_DECLARE_METATYPE(EncodedVideoFrame)
