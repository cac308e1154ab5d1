/*
 * Declares the encoder side of the stream API, where callers enqueue raw frames and a worker
 * thread encodes them. Two locks split the shared state, one for the waiting frames and one for
 * the codec, which callers can also reach through setConfig() and forceKeyFrame().
 */
#pragma once

#include "video_stream_kit/VideoStreamEncoder.h"

#include <QMutex>
#include <QWaitCondition>

#include <deque>
#include <memory>

namespace video_stream_kit_impl {

class VideoFramesEncoder;
template<typename Impl>
class WorkkerThread;

class VideoStreamEncoderImpl : public VideoStreamEncoder
{
    Q_OBJECT

public:
    explicit VideoStreamEncoderImpl(QObject *parent);
    // Defined out of line, where VideoFramesEncoder is complete and m_codec can delete it.
    ~VideoStreamEncoderImpl() override;

    bool isStarted() const override { return m_isStarted; }
    VideoStreamEncoderConfig config() const override { return m_config; }
    bool setConfig(const VideoStreamEncoderConfig &config) override;
    bool start() override;
    void stop() override;
    bool enqueueFrame(const VideoFrame &frame) override;
    void forceKeyFrame() override;

private:
    static void workerThreadFn(VideoStreamEncoderImpl *impl);
    void processFrames();
    void processFrame(const VideoFrame &frame);
    bool updateEncoderConfig();
    void finishWorkerThread();

    bool m_isStarted = false;
    WorkkerThread<VideoStreamEncoderImpl> *m_workerThread = nullptr;
    VideoStreamEncoderConfig m_config;
    // Guards m_codec, including the whole of an encode call.
    QMutex m_codecMutex;
    std::unique_ptr<VideoFramesEncoder> m_codec;
    // Guards m_queue and is the mutex m_queueCondition waits with.
    QMutex m_queueMutex;
    QWaitCondition m_queueCondition;
    std::deque<VideoFrame> m_queue;
};

} // namespace video_stream_kit_impl
