/*
 * Runs one encoder on its own thread. createStream starts the thread and waits on m_initState
 * until init has ended. After that, putNextFrame checks and queues frames, the thread passes them
 * to the subclass's processFrame, and writeAvFrame and receivePackets move them through the
 * encoder to the sink. flush first ends the thread, then encodes the remainder on the caller's
 * thread, so the encoder is not used from both at once.
 */
#include "impl/media_stream/MediaStream.h"

#include "AVCodecContextPtr.h"
#include "AVPacketPtr.h"
#include "AudioStreamConfig.h"
#include "ExecutionMonitor.h"
#include "VideoStreamConfig.h"
#include "impl/MediaRecorderImpl.h"
#include "impl/MediaSink.h"
#include "impl/media_stream/AudioStream.h"
#include "impl/media_stream/VideoStream.h"
#include "impl/utils/Utils.h"

#include <QDebug>
#include <QThread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace media_recorder::media_recorder_impl {

namespace {

// More frames than any encoder holds back.
constexpr size_t MaximumPendingDurations = 256;

} // namespace

// Disposal function of FrameQueue; the null end marker is harmless to delete.
void deleteFrame(MediaFrame *frame)
{
    delete frame;
}

MediaStream *MediaStream::createStream(MediaRecorderImpl *recorder, const StreamConfig &config)
{
    if (!config.isValid())
        return nullptr;
    MediaStream *stream = nullptr;
    if (dynamic_cast<const AudioStreamConfig *>(&config))
        stream = new AudioStream(recorder, config);
    else if (dynamic_cast<const VideoStreamConfig *>(&config))
        stream = new VideoStream(recorder, config);
    else
        return nullptr;
    // Started once the whole object exists: the thread calls its virtual operations.
    stream->start();
    if (!stream->isInitialized()) {
        delete stream;
        return nullptr;
    }
    return stream;
}

MediaStream::MediaStream(MediaRecorderImpl *recorder, const StreamConfig &config)
    : m_recorder(recorder)
    , m_config(config.clone())
{
    m_thread.reset(QThread::create([this] {
        ExecutionMonitor::execute([this] { encodingThreadProcedure(); });
        // An exception out of init still ends the wait in isInitialized.
        int pending = Pending;
        // Replaces only Pending, so a result already stored by the procedure stays.
        if (m_initState.compare_exchange_strong(pending, Failed))
            m_initState.notify_all();
    }));
    m_thread->setObjectName(QStringLiteral("MediaStreamThread"));
}

MediaStream::~MediaStream()
{
    endThread(false);
}

void MediaStream::start()
{
    m_thread->start(QThread::InheritPriority);
}

bool MediaStream::isInitialized() const
{
    // Returns at once when the state has been decided, but would block for good if start had not
    // been called.
    m_initState.wait(Pending);
    return m_initState.load() == Initialized;
}

int MediaStream::streamIndex() const
{
    // Waiting first also orders the threads: m_stream is set before the state is published.
    return isInitialized() && m_stream ? m_stream->index : -1;
}

bool MediaStream::isAudioStream() const
{
    return isInitialized() && m_stream && m_stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO;
}

bool MediaStream::isVideoStream() const
{
    return isInitialized() && m_stream && m_stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO;
}

Rational MediaStream::streamTimeBase() const
{
    return m_stream ? Rational(m_stream->time_base.num, m_stream->time_base.den) : Rational(0, 0);
}

bool MediaStream::isInterrupted() const
{
    return m_thread->isInterruptionRequested();
}

void MediaStream::putNextFrame(MediaFramePtr frame)
{
    if (!isInitialized()) {
        qCritical() << "Media stream is not initialized";
        return;
    }
    if (m_isEnding || isInterrupted())
        return;
    if (!checkInputFrame(frame.get()))
        return;
    // take gives up ownership, and the queue then holds the raw pointer.
    m_frameQueue.enqueue(frame.take());
}

void MediaStream::flush()
{
    // m_isEnding also makes a second flush return here, so the encoder gets its end signal from
    // flush once.
    if (!isInitialized() || m_isEnding)
        return;
    endThread(true);
    finishEncoding();
    // Must come last, since an encoder accepts no more frames after the null one.
    writeAvFrame(nullptr);
}

// Draining: the end marker goes behind the queued frames and the thread encodes up to
// it. Otherwise the queued frames are dropped.
void MediaStream::endThread(bool drain)
{
    // Set before the end marker is queued, so that later calls to putNextFrame are refused.
    m_isEnding = true;
    if (!m_thread->isRunning())
        return;
    if (drain) {
        // The queue's limit must not cost the marker, without which the wait below would not
        // return.
        m_frameQueue.enqueueUnbounded(nullptr);
    } else {
        m_thread->requestInterruption();
        m_frameQueue.clear();
        m_frameQueue.wakeAll();
    }
    m_thread->wait();
    // Releases a frame that passed the check in putNextFrame just before the flag was set.
    m_frameQueue.clear();
}

void MediaStream::encodingThreadProcedure()
{
    if (!init()) {
        m_initState = Failed;
        m_initState.notify_all();
        return;
    }
    m_initState = Initialized;
    m_initState.notify_all();
    // Two ways out: an empty optional when the thread is interrupted, or a null frame once
    // everything before it has been encoded.
    while (std::optional<MediaFrame *> frame = m_frameQueue.take()) {
        if (!*frame)
            return;
        processFrame(MediaFramePtr(*frame));
    }
}

bool MediaStream::addAvStream()
{
    // The format context owns the stream, so it is not freed here. The encoder must already be
    // open, as its parameters are copied below.
    m_stream = avformat_new_stream(m_recorder->formatContext(), m_codecContext->get()->codec);
    if (!m_stream) {
        qCritical() << "Failed to add media stream";
        return false;
    }
    avcodec_parameters_from_context(m_stream->codecpar, m_codecContext->get());
    m_stream->time_base = m_codecContext->get()->time_base;
    return true;
}

void MediaStream::writeAvFrame(AVFrame *frame)
{
    AVCodecContext *context = m_codecContext->get();
    if (frame && frame->pts != AV_NOPTS_VALUE && frame->pkt_duration > 0) {
        // Encoders may never return some frames, so the entry with the smallest time makes room.
        if (m_frameDurations.size() >= MaximumPendingDurations)
            m_frameDurations.erase(m_frameDurations.begin());
        m_frameDurations[frame->pts] = frame->pkt_duration;
    }
    for (;;) {
        const int result = avcodec_send_frame(context, frame);
        if (result == AVERROR(EAGAIN)) {
            // The encoder's output is full: take it, then offer the frame again.
            if (receivePackets() > 0)
                continue;
            // No packet came out either, so offering the frame again could loop forever.
            qCritical() << "Failed to send frame to encoder:" << Utils::avErrorStr(result);
            return;
        }
        // The encoder had already been drained, which is no error when only the end is signalled.
        if (result == AVERROR_EOF && !frame)
            return;
        if (result < 0) {
            qCritical() << "Failed to send frame to encoder:" << Utils::avErrorStr(result);
            return;
        }
        break;
    }
    receivePackets();
}

int MediaStream::receivePackets()
{
    ffmpeg_toolkit::AVPacketPtr packet;
    if (!packet)
        return 0;
    AVCodecContext *context = m_codecContext->get();
    int count = 0;
    for (;;) {
        const int result = avcodec_receive_packet(context, packet.get());
        // Either the encoder wants more input or, after the null frame, it is empty.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            break;
        if (result < 0) {
            qCritical() << "Failed to receive encoded packet:" << Utils::avErrorStr(result);
            break;
        }
        if (packet->pts != AV_NOPTS_VALUE) {
            const auto known = m_frameDurations.find(packet->pts);
            if (packet->duration <= 0 && known != m_frameDurations.end())
                packet->duration = known->second;
            // Forgets this frame and those before it: with 0, 1 and 2 pending, a packet at 1
            // leaves 2. This comes before the rescaling because the keys are in encoder ticks.
            m_frameDurations.erase(m_frameDurations.begin(), m_frameDurations.upper_bound(packet->pts));
        }
        packet->stream_index = m_stream->index;
        // The muxer may have changed the stream's time base when the header was written. From 1/30
        // to 1/1000, a pts of 3 becomes 100.
        av_packet_rescale_ts(packet.get(), context->time_base, m_stream->time_base);
        // The sink computes its progress from this field.
        packet->time_base = m_stream->time_base;
        m_recorder->sink()->putPacket(packet.get());
        // The sink has taken its own reference, so the packet can be reused for the next round.
        av_packet_unref(packet.get());
        ++count;
    }
    return count;
}

} // namespace media_recorder::media_recorder_impl
