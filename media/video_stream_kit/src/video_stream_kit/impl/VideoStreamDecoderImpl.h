/*
 * Declares the decoder side of the stream API: callers hand in encoded frames, which wait in a
 * queue shared with a worker thread. The mutex and wait condition belong to that queue, while the
 * codec stays with the worker.
 */
#pragma once

#include "video_stream_kit/VideoStreamDecoder.h"

#include <QMutex>
#include <QWaitCondition>

#include <deque>
#include <memory>

namespace video_stream_kit_impl {

class VideoFramesDecoder;
template<typename Impl>
class WorkkerThread;

class VideoStreamDecoderImpl : public VideoStreamDecoder
{
    Q_OBJECT

public:
    explicit VideoStreamDecoderImpl(QObject *parent);
    // Declared here without a body because unique_ptr needs the complete VideoFramesDecoder type
    // to delete it, and this header only forward-declares it.
    ~VideoStreamDecoderImpl() override;

    bool isStarted() const override { return m_isStarted; }
    bool start() override;
    void stop() override;
    bool enqueueEncodedData(const EncodedVideoFrame &frame) override;

private:
    static void workerThreadFn(VideoStreamDecoderImpl *impl);
    void processEncodedFrames();
    void processEncodedFrame(const EncodedVideoFrame &frame);
    VideoFramesDecoder *getOrCreateDecoder(VideoCodecType codecType);
    void finishWorkerThread();

    bool m_isStarted = false;
    WorkkerThread<VideoStreamDecoderImpl> *m_workerThread = nullptr;
    // Touched only by the worker thread while it runs.
    std::unique_ptr<VideoFramesDecoder> m_codec;
    QMutex m_queueMutex;
    QWaitCondition m_queueCondition;
    std::deque<EncodedVideoFrame> m_queue;
};

} // namespace video_stream_kit_impl
