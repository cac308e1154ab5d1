#pragma once

#include "VideoFrame.h"

#include <QImage>
#include <QObject>

#include <vector>

class GreenTimer;
class Model;

namespace client_server_protocol {
class VideoFrameEvent;
}

namespace av_media_kit {
class VideoDecodeThread;
}

namespace controller_impl {

class VideoFrameSpacingAverager;

// Decodes one sender's camera packets, from its first key frame on, and hands paced
// pictures to the sender's runtime user; ends 10 s after the last packet or on a
// decoder error.
class VideoFrameEventHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 IdleInMillis = 10000;

    VideoFrameEventHandler(Model *model, qint64 senderUserId, QObject *parent);

    qint64 senderUserId() const { return m_senderUserId; }
    void handle(const client_server_protocol::VideoFrameEvent &event);
    av_media_kit::VideoDecodeThread *decodeThread() const { return m_decodeThread; }

public slots:
    void onVideoFramesDecoded(const std::vector<av_media_kit::VideoFrame> &frames);
    void setVideoFrame(const QImage &videoFrame);

private:
    Model *m_model;
    qint64 m_senderUserId;
    av_media_kit::VideoDecodeThread *m_decodeThread = nullptr;
    VideoFrameSpacingAverager *m_averager;
    GreenTimer *m_idleTimer;
};

} // namespace controller_impl
