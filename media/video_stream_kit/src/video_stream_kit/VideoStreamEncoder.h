#pragma once

#include "video_stream_kit/EncodedVideoFrame.h"
#include "video_stream_kit/VideoFrame.h"
#include "video_stream_kit/VideoStreamEncoderConfig.h"

#include <QObject>

// Encodes pictures on a worker thread of its own behind a queue of at most 20 frames;
// encoded frames arrive through frameEncoded (emitted on the worker thread).
class VideoStreamEncoder : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxQueuedFrames = 20;

    static VideoStreamEncoder *createImpl(QObject *parent);

    virtual bool isStarted() const = 0;
    virtual VideoStreamEncoderConfig config() const = 0;
    // False (and the old config kept) for an invalid config; false when a running
    // encoder cannot take it.
    virtual bool setConfig(const VideoStreamEncoderConfig &config) = 0;

signals:
    void frameEncoded(const EncodedVideoFrame &frame);

public slots:
    virtual bool start() = 0;
    virtual void stop() = 0;
    // False for an invalid frame or a stopped encoder.
    virtual bool enqueueFrame(const VideoFrame &frame) = 0;
    virtual void forceKeyFrame() = 0;

protected:
    explicit VideoStreamEncoder(QObject *parent);
};
