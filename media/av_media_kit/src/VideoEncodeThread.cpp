/*
 * Feeds frames to an encode worker in a second thread and passes its packets on as signals. Both
 * constructors end in the one that takes a thread, which names, adopts and starts it before moving
 * the worker over. Frames are encoded in the order they were posted.
 */
#include "VideoEncodeThread.h"

#include "impl/CodecThreadSupport.h"
#include "impl/VideoEncodeWorker.h"

#include <QMetaObject>
#include <QThread>

namespace av_media_kit {

// Numbers the encode threads of the process; used by constructors on the GUI thread.
int nextVideoEncodeThreadNumber = 1;

VideoEncodeThread::VideoEncodeThread(QThread *thread, CodecType codecType, const VideoEncoderConfig &config,
                                     QObject *parent)
    : QObject(parent), m_worker(new av_media_kit_core_impl::VideoEncodeWorker(codecType, config, nullptr)),
      m_thread(thread)
{
    registerCodecThreadTypes();
    m_thread->setObjectName(QStringLiteral("VideoEncodeThread") + QString::number(nextVideoEncodeThreadNumber++));
    // Takes ownership: a thread passed in by the caller must not be deleted by the caller as well.
    m_thread->setParent(this);
    m_thread->start(QThread::HighPriority);
    m_worker->moveToThread(m_thread);
    // When emitted from the codec thread, this automatic connection is queued, so listeners are
    // called in the thread of this object.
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
    stopCodecThread(m_thread, m_worker);
}

CodecType VideoEncodeThread::codecType() const
{
    return m_worker->codecType();
}

const VideoEncoderConfig &VideoEncodeThread::config() const
{
    // The reference comes from the worker, so copy the configuration if it must outlive this
    // object.
    return m_worker->config();
}

void VideoEncodeThread::encode(const VideoFrame &frame)
{
    auto *worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, frame] { worker->encode(frame); });
}

} // namespace av_media_kit
