#pragma once

#include "video_stream_kit/EncodedVideoFrame.h"
#include "video_stream_kit/VideoFrame.h"

#include <QMap>
#include <QObject>

class GreenTimer;
class Model;
class VideoStreamDecoder;

namespace controller_impl {

class VideoFrameSpacingAverager;

// Decodes one sender's layered camera stream and hands paced pictures to the sender's
// runtime user; ends itself 30 to 40 s after the last decoded picture.
class VideoDecoderStreamHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 CheckIntervalInMillis = 10000;
    static constexpr qint64 ExpiryInMillis = 30000;

    VideoDecoderStreamHandler(QMap<qint64, VideoDecoderStreamHandler *> *handlers, Model *model, qint64 senderUserId,
                              QObject *parent);

    qint64 senderUserId() const { return m_senderUserId; }
    void decodeFrame(const EncodedVideoFrame &frame);

public slots:
    void onFrameDecoded(const VideoFrame &frame);
    void onVideoFrameDispensed(const QImage &videoFrame);
    void deleteIfExpired();

private:
    QMap<qint64, VideoDecoderStreamHandler *> *m_handlers;
    Model *m_model;
    qint64 m_senderUserId;
    VideoStreamDecoder *m_decoder;
    GreenTimer *m_expiryTimer;
    // On the green timers' clock, so that expiry follows it.
    qint64 m_lastDecodedInMillis;
    VideoFrameSpacingAverager *m_averager;
};

} // namespace controller_impl
