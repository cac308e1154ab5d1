/*
 * Takes raw frames into a bounded queue, encodes them on one worker thread and emits the results
 * as signals from that thread. enqueueFrame() pushes and wakes, processFrames() pops, and
 * processFrame() encodes. The queue and the codec have separate mutexes that are not held
 * together, so enqueuing does not wait for a running encode. start() configures the codec before
 * the thread exists, and stop() joins the thread before dropping the codec.
 */
#include "video_stream_kit/impl/VideoStreamEncoderImpl.h"

#include "video_stream_kit/impl/VideoFramesEncoder.h"
#include "video_stream_kit/impl/WorkkerThread.h"

#include <QDebug>

VideoStreamEncoder::VideoStreamEncoder(QObject *parent)
    : QObject(parent)
{
}

VideoStreamEncoder *VideoStreamEncoder::createImpl(QObject *parent)
{
    return new video_stream_kit_impl::VideoStreamEncoderImpl(parent);
}

namespace video_stream_kit_impl {

VideoStreamEncoderImpl::VideoStreamEncoderImpl(QObject *parent)
    : VideoStreamEncoder(parent)
    , m_config(VideoCodecType::VP9, QSize(480, 360), 15, 512, 2000, true, false)
{
    // frameEncoded is emitted on the worker thread, and queued signal delivery to another thread
    // needs registered argument types.
    qRegisterMetaType<VideoFrame>("VideoFrame");
    qRegisterMetaType<EncodedVideoFrame>("EncodedVideoFrame");
}

VideoStreamEncoderImpl::~VideoStreamEncoderImpl()
{
    stop();
}

bool VideoStreamEncoderImpl::start()
{
    if (m_isStarted)
        return true;
    // A failed configuration may still have created an encoder, so it is dropped and no worker
    // starts.
    if (!updateEncoderConfig()) {
        QMutexLocker locker(&m_codecMutex);
        m_codec.reset();
        return false;
    }
    m_isStarted = true;
    m_workerThread = new WorkkerThread<VideoStreamEncoderImpl>(&VideoStreamEncoderImpl::workerThreadFn, this);
    m_workerThread->setObjectName(QStringLiteral("VideoStreamEncoderWorkerThread"));
    m_workerThread->start();
    return true;
}

void VideoStreamEncoderImpl::stop()
{
    // Joining comes first so that no encode is running when the codec goes; the lock below still
    // keeps out a concurrent forceKeyFrame().
    finishWorkerThread();
    m_isStarted = false;
    QMutexLocker locker(&m_codecMutex);
    m_codec.reset();
}

bool VideoStreamEncoderImpl::setConfig(const VideoStreamEncoderConfig &config)
{
    if (!config.isValid()) {
        qCritical() << "Invalid config:" << config;
        return false;
    }
    if (config == m_config)
        return true;
    // While stopped, storing the config is enough because the next start() applies it.
    m_config = config;
    if (!m_isStarted)
        return true;
    {
        // Frames still waiting from before the change are discarded rather than encoded with the
        // new settings.
        QMutexLocker locker(&m_queueMutex);
        m_queue.clear();
    }
    if (!updateEncoderConfig()) {
        qCritical() << "Failed to configure encoder with config:" << config;
        return false;
    }
    return true;
}

bool VideoStreamEncoderImpl::updateEncoderConfig()
{
    const FrameRate rate = FrameRate::fromDouble(m_config.m_frameRate);
    // The encoder counts key frame distance in frames, so milliseconds are converted at the
    // current rate; a negative value asks for no periodic key frames.
    const quint32 keyFrameDistance = m_config.m_keyFrameDistanceMs >= 0
        ? rate.keyFrameDistanceFromMilliseconds(m_config.m_keyFrameDistanceMs)
        : VideoFramesEncoderConfig::NoKeyFrameDistance;
    const VideoFramesEncoderConfig codecConfig(m_config.m_codecType, m_config.m_frameSize, rate,
                                               m_config.m_targetBitrate, keyFrameDistance, m_config.m_isSvcEnabled,
                                               m_config.m_tuneForScreenSharing);
    QMutexLocker locker(&m_codecMutex);
    // The encoder object is replaced only for another codec type; otherwise the existing one is
    // reconfigured.
    if (!m_codec || m_codec->codecType() != m_config.m_codecType)
        m_codec.reset(VideoFramesEncoder::createEncoder(m_config.m_codecType));
    return m_codec && m_codec->configure(codecConfig);
}

bool VideoStreamEncoderImpl::enqueueFrame(const VideoFrame &frame)
{
    if (!frame.isValid() || !m_isStarted)
        return false;
    QMutexLocker locker(&m_queueMutex);
    m_queue.push_back(frame);
    // The newest frame is kept and the oldest go first, which bounds both memory and delay when
    // encoding falls behind.
    while (m_queue.size() > size_t(MaxQueuedFrames)) {
        qCritical() << "Skipping video frame:" << m_queue.front();
        m_queue.pop_front();
    }
    m_queueCondition.wakeOne();
    return true;
}

void VideoStreamEncoderImpl::forceKeyFrame()
{
    QMutexLocker locker(&m_codecMutex);
    if (m_codec)
        m_codec->forceKeyFrame();
}

void VideoStreamEncoderImpl::workerThreadFn(VideoStreamEncoderImpl *impl)
{
    ExecutionMonitor::execute([impl] { impl->processFrames(); });
}

void VideoStreamEncoderImpl::processFrames()
{
    QMutexLocker locker(&m_queueMutex);
    while (!QThread::currentThread()->isInterruptionRequested()) {
        if (m_queue.empty()) {
            // The wait releases the mutex while sleeping; continue then rechecks both interruption
            // and the queue, so a wake with nothing queued is harmless.
            m_queueCondition.wait(&m_queueMutex);
            continue;
        }
        const VideoFrame frame = std::move(m_queue.front());
        m_queue.pop_front();
        // Unlocked during the encode so that callers can keep enqueuing.
        locker.unlock();
        processFrame(frame);
        locker.relock();
    }
}

void VideoStreamEncoderImpl::processFrame(const VideoFrame &frame)
{
    if (!frame.isValid())
        return;
    QList<EncodedVideoFrame> encoded;
    {
        // The lock ends before the signals go out, so a directly connected slot can call
        // forceKeyFrame() without deadlocking on this mutex.
        QMutexLocker locker(&m_codecMutex);
        if (!m_codec || !m_codec->isValid()) {
            qCritical() << "Cannot encode frame: invalid encoder";
            return;
        }
        m_codec->encodeFrame(frame, &encoded);
    }
    for (const EncodedVideoFrame &out : std::as_const(encoded)) {
        // A stop() that began meanwhile wants no more output.
        if (QThread::currentThread()->isInterruptionRequested())
            return;
        emit frameEncoded(out);
    }
}

void VideoStreamEncoderImpl::finishWorkerThread()
{
    if (m_workerThread == nullptr)
        return;
    // Interruption is requested before taking the lock: the worker either sees it at its next loop
    // check or is already waiting when wakeAll() comes.
    m_workerThread->requestInterruption();
    {
        QMutexLocker locker(&m_queueMutex);
        m_queue.clear();
        m_queueCondition.wakeAll();
    }
    // A QThread must have finished before it is deleted.
    m_workerThread->wait();
    delete m_workerThread;
    m_workerThread = nullptr;
}

} // namespace video_stream_kit_impl
