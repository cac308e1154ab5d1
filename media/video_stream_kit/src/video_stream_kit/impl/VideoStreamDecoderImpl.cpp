/*
 * Decodes queued frames on a worker thread and reports the results by signals. enqueueEncodedData
 * puts frames into m_queue, which m_queueMutex guards; the worker takes them out one by one, gets
 * a decoder for the frame's codec type and emits frameDecoded or decodingError. start must come
 * before enqueueing, and stop ends the thread, discards what is still queued and drops the
 * decoder.
 */
#include "video_stream_kit/impl/VideoStreamDecoderImpl.h"

#include "video_stream_kit/impl/VideoFramesDecoder.h"
#include "video_stream_kit/impl/WorkkerThread.h"

#include <QDebug>

VideoStreamDecoder::VideoStreamDecoder(QObject *parent)
    : QObject(parent)
{
}

VideoStreamDecoder *VideoStreamDecoder::createImpl(QObject *parent)
{
    return new video_stream_kit_impl::VideoStreamDecoderImpl(parent);
}

namespace video_stream_kit_impl {

VideoStreamDecoderImpl::VideoStreamDecoderImpl(QObject *parent)
    : VideoStreamDecoder(parent)
{
    // Qt needs both types registered to carry them through queued signals between threads.
    qRegisterMetaType<VideoFrame>("VideoFrame");
    qRegisterMetaType<EncodedVideoFrame>("EncodedVideoFrame");
}

VideoStreamDecoderImpl::~VideoStreamDecoderImpl()
{
    // The worker calls into this object, so it has to end before the members are destroyed.
    stop();
}

bool VideoStreamDecoderImpl::start()
{
    if (m_isStarted)
        return true;
    m_isStarted = true;
    m_workerThread = new WorkkerThread<VideoStreamDecoderImpl>(&VideoStreamDecoderImpl::workerThreadFn, this);
    m_workerThread->setObjectName(QStringLiteral("VideoStreamDecoderWorkerThread"));
    m_workerThread->start();
    return true;
}

void VideoStreamDecoderImpl::stop()
{
    finishWorkerThread();
    m_isStarted = false;
    // The worker uses m_codec without a lock, so it may be dropped only once the thread has ended.
    m_codec.reset();
}

bool VideoStreamDecoderImpl::enqueueEncodedData(const EncodedVideoFrame &frame)
{
    if (!frame.isValid() || !m_isStarted)
        return false;
    QMutexLocker locker(&m_queueMutex);
    m_queue.push_back(frame);
    // When decoding falls behind, the oldest frames are given up, which bounds the backlog.
    while (m_queue.size() > size_t(MaxQueuedFrames)) {
        qCritical() << "Skipping encoded video frame:" << m_queue.front();
        m_queue.pop_front();
    }
    m_queueCondition.wakeOne();
    return true;
}

void VideoStreamDecoderImpl::workerThreadFn(VideoStreamDecoderImpl *impl)
{
    ExecutionMonitor::execute([impl] { impl->processEncodedFrames(); });
}

void VideoStreamDecoderImpl::processEncodedFrames()
{
    QMutexLocker locker(&m_queueMutex);
    while (!QThread::currentThread()->isInterruptionRequested()) {
        if (m_queue.empty()) {
            m_queueCondition.wait(&m_queueMutex);
            continue;
        }
        const EncodedVideoFrame frame = std::move(m_queue.front());
        m_queue.pop_front();
        // Decoding runs unlocked so that enqueueEncodedData need not wait for it.
        locker.unlock();
        processEncodedFrame(frame);
        locker.relock();
    }
}

VideoFramesDecoder *VideoStreamDecoderImpl::getOrCreateDecoder(VideoCodecType codecType)
{
    // The decoder is kept while the type stays the same, because predicted frames need the state
    // left by earlier ones.
    if (!m_codec || m_codec->codecType() != codecType)
        m_codec.reset(VideoFramesDecoder::createDecoder(codecType));
    return m_codec.get();
}

void VideoStreamDecoderImpl::processEncodedFrame(const EncodedVideoFrame &frame)
{
    VideoFramesDecoder *codec = getOrCreateDecoder(frame.codecType);
    if (codec == nullptr) {
        qCritical() << "Decoder is NULL";
        emit decodingError();
        return;
    }
    if (!codec->isValid()) {
        qCritical() << "Cannot decode frame data: decoder is invalid";
        emit decodingError();
        return;
    }
    QList<VideoFrame> decoded;
    if (codec->decodeFrame(frame, &decoded) == VideoFramesDecoder::Failure) {
        emit decodingError();
        return;
    }
    for (const VideoFrame &out : std::as_const(decoded))
        emit frameDecoded(out);
}

void VideoStreamDecoderImpl::finishWorkerThread()
{
    if (m_workerThread == nullptr)
        return;
    // The request comes before the lock. The worker tests it under the mutex, so it either sees
    // the request or is already waiting when wakeAll comes, and no wake-up is lost.
    m_workerThread->requestInterruption();
    {
        QMutexLocker locker(&m_queueMutex);
        m_queue.clear();
        m_queueCondition.wakeAll();
    }
    m_workerThread->wait();
    delete m_workerThread;
    m_workerThread = nullptr;
}

} // namespace video_stream_kit_impl
