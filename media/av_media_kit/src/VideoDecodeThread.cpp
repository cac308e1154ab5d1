/*
 * Hands packets to a decode worker living in a second thread and re-emits its results from this
 * object. Move and connections are complete before the constructor returns, so a caller cannot
 * post a packet too early.
 */
#include "VideoDecodeThread.h"

#include "impl/CodecThreadSupport.h"
#include "impl/VideoDecodeWorker.h"

#include <QMetaObject>
#include <QThread>

namespace av_media_kit {

VideoDecodeThread::VideoDecodeThread(CodecType codecType, QObject *parent)
    : QObject(parent), m_worker(new av_media_kit_core_impl::VideoDecodeWorker(codecType, nullptr)),
      m_thread(new QThread(this))
{
    registerCodecThreadTypes();
    m_thread->start(QThread::HighPriority);
    m_worker->moveToThread(m_thread);
    connect(m_worker, &av_media_kit_core_impl::VideoDecodeWorker::videoFramesDecoded, this,
            &VideoDecodeThread::videoFramesDecoded);
    connect(m_worker, &av_media_kit_core_impl::VideoDecodeWorker::errorOccured, this, &VideoDecodeThread::errorOccured);
}

VideoDecodeThread::~VideoDecodeThread()
{
    // The thread is a child of this object and is destroyed right after this body, so it must have
    // finished by then.
    stopCodecThread(m_thread, m_worker);
}

CodecType VideoDecodeThread::codecType() const
{
    return m_worker->codecType();
}

void VideoDecodeThread::decode(const VideoPacket &packet)
{
    auto *worker = m_worker;
    // The lambda owns a copy of the packet; the caller's may go at once.
    QMetaObject::invokeMethod(worker, [worker, packet] { worker->decode(packet); });
}

} // namespace av_media_kit
