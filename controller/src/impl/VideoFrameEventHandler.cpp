/*
 * Turns one sender's video events into pictures on that sender's user. An event with a frame goes
 * to a decode thread made for its codec, the decoded frames come back by signal, pass a size check
 * and enter the averager, which paces them out to the user. The thread is made lazily and replaced
 * when the codec changes. An idle timer, restarted by incoming events, deletes the handler, and a
 * decoder error does so at once.
 */
#include "impl/VideoFrameEventHandler.h"

#include "Model.h"
#include "UserPool.h"
#include "VideoDecodeThread.h"
#include "VideoPacket.h"
#include "VideoPacketExtraData.h"
#include "impl/VideoFrameSpacingAverager.h"
#include "time_util/GreenTimer.h"
#include "video/VideoFrameEvent.h"

#include <QDebug>

namespace controller_impl {

namespace {

// Limit for each side on its own: 8192 x 8192 passes, 8193 x 1 is refused.
constexpr int MaxPeerFrameSide = 8192;

} // namespace

VideoFrameEventHandler::VideoFrameEventHandler(Model *model, qint64 senderUserId, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_senderUserId(senderUserId)
    , m_averager(new VideoFrameSpacingAverager(this))
    , m_idleTimer(new GreenTimer(this))
{
    connect(m_averager, &VideoFrameSpacingAverager::videoFrameDispensed, this, &VideoFrameEventHandler::setVideoFrame);
    connect(m_idleTimer, &GreenTimer::timeout, this, &QObject::deleteLater);
    m_idleTimer->setSingleShot(true);
    m_idleTimer->start(IdleInMillis);
}

void VideoFrameEventHandler::handle(const client_server_protocol::VideoFrameEvent &event)
{
    // Restarted before any check, so null events and refused frames also keep the handler alive.
    m_idleTimer->start(IdleInMillis);
    CUser *user = m_model->userPool()->getOrCreateCUser(m_senderUserId);
    if (event.isNull()) {
        user->setVideoFrame(QImage());
        return;
    }
    const OmbrixVideoFrame &frame = event.videoFrame();
    const int codec = int(frame.videoCodingFormat().value());
    // Checked before the number is cast to CodecType below, which would accept any value.
    if (codec < 1 || codec > 4) {
        qWarning().noquote() << "Unsupported codec: " + QString::number(codec);
        return;
    }
    // Clearing the pointer sends a codec change through the creation step below. If the frame at
    // hand is no key frame, the pointer stays null and frames are dropped until one comes.
    if (m_decodeThread != nullptr && int(m_decodeThread->codecType()) != codec) {
        delete m_decodeThread;
        m_decodeThread = nullptr;
    }
    if (m_decodeThread == nullptr) {
        // Other frames build on earlier ones, so a fresh decoder can start only at a key frame.
        if (!frame.isKeyFrame())
            return;
        m_decodeThread = new av_media_kit::VideoDecodeThread(av_media_kit::CodecType(codec), this);
        connect(m_decodeThread, &av_media_kit::VideoDecodeThread::videoFramesDecoded, this,
                &VideoFrameEventHandler::onVideoFramesDecoded);
        connect(m_decodeThread, &av_media_kit::VideoDecodeThread::errorOccured, this, &QObject::deleteLater);
    }
    av_media_kit::VideoPacketExtraDataList extraData;
    if (!av_media_kit::VideoPacketExtraDataList::fromByteArray(frame.auxiliaryData(), &extraData))
        return;
    m_decodeThread->decode(av_media_kit::VideoPacket(frame.encodedData(), frame.streamIndex(), frame.isKeyFrame(),
                                                     frame.duration(), frame.presentationTimestamp(),
                                                     frame.decompressionTimestamp(), frame.timestampsTimeBase(),
                                                     extraData));
}

void VideoFrameEventHandler::onVideoFramesDecoded(const std::vector<av_media_kit::VideoFrame> &frames)
{
    for (const av_media_kit::VideoFrame &frame : frames) {
        // A peer's picture size is checked before an image is made of it.
        const QSize size = frame.videoFrameFormat().m_resolution;
        if (size.width() > MaxPeerFrameSide || size.height() > MaxPeerFrameSide) {
            qWarning() << "Refusing a video picture larger than" << MaxPeerFrameSide << "x" << MaxPeerFrameSide << ":"
                       << size;
            // Skips just this picture; the rest of the batch is still handled.
            continue;
        }
        m_averager->onVideoFrame(frame.toImage());
    }
}

void VideoFrameEventHandler::setVideoFrame(const QImage &videoFrame)
{
    m_model->userPool()->getOrCreateCUser(m_senderUserId)->setVideoFrame(videoFrame);
}

} // namespace controller_impl
