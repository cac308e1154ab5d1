#pragma once

#include "MediaFramePtr.h"
#include "Rational.h"
#include "StreamConfig.h"
#include "impl/utils/ThreadSafeQueue.h"

#include <atomic>
#include <map>
#include <memory>

struct AVFrame;
struct AVStream;
class QThread;

namespace ffmpeg_toolkit {
class AVCodecContextPtr;
}

namespace media_recorder::media_recorder_impl {

class MediaRecorderImpl;

void deleteFrame(MediaFrame *frame);
using FrameQueue = ThreadSafeQueue<MediaFrame *, &deleteFrame>;

// One stream of a recording: a bounded queue of raw frames, the thread "MediaStreamThread"
// that encodes them and the encoder, whose packets go to the recorder's sink. At the end
// every queued frame is still encoded and the encoder is drained.
class MediaStream
{
public:
    // A ready stream for that config, its encoder initialised on its thread, or null.
    static MediaStream *createStream(MediaRecorderImpl *recorder, const StreamConfig &config);

    virtual ~MediaStream();
    MediaStream(const MediaStream &) = delete;
    MediaStream &operator=(const MediaStream &) = delete;

    // Waits until the thread has initialised the encoder; true when that succeeded.
    bool isInitialized() const;
    // The FFmpeg stream's index in the container, -1 when not initialised.
    int streamIndex() const;
    bool isAudioStream() const;
    bool isVideoStream() const;
    // 0/0 without a stream.
    Rational streamTimeBase() const;

    // Checks the frame and queues it; a full queue refuses it with a message.
    void putNextFrame(MediaFramePtr frame);
    // Encodes the frames still queued, then what the stream holds back, drains the encoder
    // and ends the thread. Frames put after it are dropped.
    void flush();

protected:
    MediaStream(MediaRecorderImpl *recorder, const StreamConfig &config);

    virtual bool init() = 0;
    virtual bool checkInputFrame(const MediaFrame *frame) const = 0;
    virtual void processFrame(MediaFramePtr frame) = 0;
    // Encodes what the stream keeps back at the end (owner's thread, after the thread).
    virtual void finishEncoding() {}

    // Sends the frame (null: the end) to the encoder and hands every packet it gives to
    // the sink. A full encoder gives its packets first, then takes the frame.
    void writeAvFrame(AVFrame *frame);
    // Adds the FFmpeg stream for the opened encoder; false with a message when it fails.
    bool addAvStream();
    bool isInterrupted() const;
    // Ends the thread; drained: after the frames queued so far, else dropping them. Each
    // kind of stream ends it in its own destructor, before its members go.
    void endThread(bool drain);

    MediaRecorderImpl *m_recorder;
    std::unique_ptr<StreamConfig> m_config;
    AVStream *m_stream = nullptr;
    std::unique_ptr<ffmpeg_toolkit::AVCodecContextPtr> m_codecContext;
    FrameQueue m_frameQueue;

private:
    enum InitState { Pending = 0, Initialized = 1, Failed = 2 };

    void start();
    void encodingThreadProcedure();
    int receivePackets();

    std::unique_ptr<QThread> m_thread;
    // Durations of the frames sent and not yet come out as packets, by presentation time:
    // this FFmpeg's encoders leave a packet's duration unset, and a container gives a last
    // picture without one no time at all.
    std::map<qint64, qint64> m_frameDurations;
    std::atomic_int m_initState{Pending};
    std::atomic_bool m_isEnding{false};
};

} // namespace media_recorder::media_recorder_impl
