/*
 * Feeds one sender's encoded frames to a decoder and sends the decoded pictures through an
 * averager, which paces them, to that sender's user in the model. A decoded picture also renews
 * the time that the periodic expiry check compares with. On expiry the handler removes itself from
 * the map it was given, so that map must outlive it.
 */
#include "impl/VideoDecoderStreamHandler.h"

#include "Model.h"
#include "UserPool.h"
#include "impl/VideoFrameSpacingAverager.h"
#include "time_util/GreenTimer.h"
#include "time_util/GreenTimerClock.h"
#include "video_stream_kit/VideoStreamDecoder.h"

namespace controller_impl {

VideoDecoderStreamHandler::VideoDecoderStreamHandler(QMap<qint64, VideoDecoderStreamHandler *> *handlers,
                                                     Model *model, qint64 senderUserId, QObject *parent)
    : QObject(parent)
    , m_handlers(handlers)
    , m_model(model)
    , m_senderUserId(senderUserId)
    , m_decoder(VideoStreamDecoder::createImpl(this))
    , m_expiryTimer(new GreenTimer(this))
    , m_lastDecodedInMillis(GreenTimerClock::nowInMillis())
    , m_averager(new VideoFrameSpacingAverager(this))
{
    // Queued, so the slot runs from this object's event loop and not inside the decoder's emit.
    connect(m_decoder, &VideoStreamDecoder::frameDecoded, this, &VideoDecoderStreamHandler::onFrameDecoded,
            Qt::QueuedConnection);
    connect(m_expiryTimer, &GreenTimer::timeout, this, &VideoDecoderStreamHandler::deleteIfExpired);
    connect(m_averager, &VideoFrameSpacingAverager::videoFrameDispensed, this,
            &VideoDecoderStreamHandler::onVideoFrameDispensed);
    m_expiryTimer->start(CheckIntervalInMillis);
    m_decoder->start();
}

void VideoDecoderStreamHandler::decodeFrame(const EncodedVideoFrame &frame)
{
    m_decoder->enqueueEncodedData(frame);
}

void VideoDecoderStreamHandler::onFrameDecoded(const VideoFrame &frame)
{
    m_lastDecodedInMillis = GreenTimerClock::nowInMillis();
    m_averager->onVideoFrame(frame.frameImage);
}

void VideoDecoderStreamHandler::onVideoFrameDispensed(const QImage &videoFrame)
{
    m_model->userPool()->getOrCreateCUser(m_senderUserId)->setVideoFrame(videoFrame);
}

void VideoDecoderStreamHandler::deleteIfExpired()
{
    // With ticks at 30 s and 40 s and the last picture at 1 s, the first sees 29000 and keeps the
    // handler, the second sees 39000 and ends it.
    if (GreenTimerClock::nowInMillis() - m_lastDecodedInMillis <= ExpiryInMillis)
        return;
    m_expiryTimer->stop();
    m_decoder->stop();
    // Taken out before the deferred deletion, so that a lookup in between cannot find a stopped
    // handler.
    m_handlers->remove(m_senderUserId);
    deleteLater();
}

} // namespace controller_impl
