/*
 * Runs a video encoder and a decoder, each on a thread of its own, behind objects that stay in the
 * creator's thread. Calls to encode and decode are posted to the worker's event loop, and the
 * worker's signals come back the same way and are re-emitted. A worker has no parent, since Qt
 * cannot move an object with a parent to another thread, so stopThread deletes it by hand.
 */
#include "VideoCodecThreads.h"

#include "impl/VideoCodecWorkers.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>

namespace av_media_kit {

// Numbers the encode threads of the process; used by constructors on the GUI thread.
int nextVideoEncodeThreadNumber = 1;

namespace {

void registerTypes()
{
    // Signals crossing threads carry copies of their arguments, so the meta-object system must
    // know these types. Registering a type again just yields the same id.
    qRegisterMetaType<std::vector<VideoFrame>>();
    qRegisterMetaType<std::vector<VideoPacket>>();
}

// Quits the thread and waits for it; the worker goes only once the thread ended.
void stopThread(QThread *thread, QObject *worker)
{
    // Takes effect when the event loop regains control, so an encode or decode in progress
    // finishes first.
    thread->quit();
    if (!thread->wait(5000)) {
        qWarning() << "Codec thread did not stop within 5000 ms, waiting for it:" << thread->objectName();
        // There is no giving up here: destroying a running QThread aborts the program, and the
        // worker may still be executing.
        thread->wait();
    }
    // Calls still posted to the worker are discarded with it.
    delete worker;
}

} // namespace

VideoEncodeThread::VideoEncodeThread(QThread *thread, CodecType codecType, const VideoEncoderConfig &config,
                                     QObject *parent)
    : QObject(parent), m_worker(new av_media_kit_core_impl::VideoEncodeWorker(codecType, config, nullptr)),
      m_thread(thread)
{
    registerTypes();
    // Set before start, because the system thread takes its name from the object name at that
    // moment.
    m_thread->setObjectName(QStringLiteral("VideoEncodeThread") + QString::number(nextVideoEncodeThreadNumber++));
    m_thread->setParent(this);
    m_thread->start(QThread::HighPriority);
    // Must be called from the thread the worker lives in, here the constructing one; calls posted
    // to the worker then run in m_thread.
    m_worker->moveToThread(m_thread);
    connect(m_worker, &av_media_kit_core_impl::VideoEncodeWorker::videoPacketsEncoded, this,
            &VideoEncodeThread::videoPacketsEncoded);
    connect(m_worker, &av_media_kit_core_impl::VideoEncodeWorker::errorOccured, this, &VideoEncodeThread::errorOccured);
}

VideoEncodeThread::VideoEncodeThread(CodecType codecType, const VideoEncoderConfig &config, QObject *parent)
    : VideoEncodeThread(new QThread(), codecType, config, parent)
{
}

VideoEncodeThread::~VideoEncodeThread()
{
    stopThread(m_thread, m_worker);
}

CodecType VideoEncodeThread::codecType() const
{
    // Asks the worker directly in the caller's thread, not through its event queue.
    return m_worker->codecType();
}

const VideoEncoderConfig &VideoEncodeThread::config() const
{
    return m_worker->config();
}

void VideoEncodeThread::encode(const VideoFrame &frame)
{
    auto *worker = m_worker;
    // The lambda keeps its own VideoFrame, but the picture behind it is shared, not copied.
    // Nothing bounds the queue, so frames pile up when they arrive faster than they are encoded.
    QMetaObject::invokeMethod(worker, [worker, frame] { worker->encode(frame); });
}

VideoDecodeThread::VideoDecodeThread(CodecType codecType, QObject *parent)
    : QObject(parent), m_worker(new av_media_kit_core_impl::VideoDecodeWorker(codecType, nullptr)),
      m_thread(new QThread(this))
{
    registerTypes();
    m_thread->start(QThread::HighPriority);
    m_worker->moveToThread(m_thread);
    connect(m_worker, &av_media_kit_core_impl::VideoDecodeWorker::videoFramesDecoded, this,
            &VideoDecodeThread::videoFramesDecoded);
    connect(m_worker, &av_media_kit_core_impl::VideoDecodeWorker::errorOccured, this, &VideoDecodeThread::errorOccured);
}

VideoDecodeThread::~VideoDecodeThread()
{
    stopThread(m_thread, m_worker);
}

CodecType VideoDecodeThread::codecType() const
{
    return m_worker->codecType();
}

void VideoDecodeThread::decode(const VideoPacket &packet)
{
    auto *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, packet] { worker->decode(packet); });
}

} // namespace av_media_kit
