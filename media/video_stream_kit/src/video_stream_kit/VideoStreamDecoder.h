#pragma once

#include "video_stream_kit/EncodedVideoFrame.h"
#include "video_stream_kit/VideoFrame.h"

#include <QObject>

// Decodes encoded frames on a worker thread of its own behind a queue of at most 20
// frames; the codec follows the codec type of each frame. Signals come from the
// worker thread.
class VideoStreamDecoder : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxQueuedFrames = 20;

    static VideoStreamDecoder *createImpl(QObject *parent);

    virtual bool isStarted() const = 0;

signals:
    void frameDecoded(const VideoFrame &frame);
    void decodingError();

public slots:
    virtual bool start() = 0;
    virtual void stop() = 0;
    // False for an invalid frame or a stopped decoder.
    virtual bool enqueueEncodedData(const EncodedVideoFrame &frame) = 0;

protected:
    explicit VideoStreamDecoder(QObject *parent);
};
