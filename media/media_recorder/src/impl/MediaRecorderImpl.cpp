/*
 * Runs one recording from setup to end: streams are added, start() opens the sink, frames go to
 * their stream by index, and stop() flushes the streams and closes the sink. The recorder owns the
 * format context, the streams and the sink. Three flags steer it: m_isStarted admits frames,
 * m_isStopped bars a second run, and m_isError blocks further work. Errors are logged and returned
 * as false, -1 or a null pointer, not thrown.
 */
#include "impl/MediaRecorderImpl.h"

#include "AudioStreamConfig.h"
#include "VideoStreamConfig.h"
#include "impl/MediaSink.h"
#include "impl/media_stream/MediaStream.h"

#include <QDebug>

extern "C" {
#include <libavformat/avformat.h>
}

namespace media_recorder::media_recorder_impl {

MediaRecorderImpl::MediaRecorderImpl(const MuxerInfo &muxerInfo, QObject *parent)
    : MediaRecorder(parent)
    , m_muxerInfo(muxerInfo)
{
    // Registered by name so that these types can travel through queued signal connections.
    qRegisterMetaType<RecorderProgressInfo>("RecorderProgressInfo");
    qRegisterMetaType<MediaFramePtr>("media_recorder::MediaFramePtr");
    const QByteArray name = m_muxerInfo.name().toUtf8();
    const int result = avformat_alloc_output_context2(&m_formatContext, nullptr, name.constData(), nullptr);
    if (result < 0 || !m_formatContext) {
        // The sink is not created on this path, so methods that use it must be kept behind the
        // error check.
        m_isError = true;
        m_formatContext = nullptr;
        qCritical() << "Failed to call avformat_alloc_output_context2, error: " << result;
        return;
    }
    m_sink = std::make_unique<MediaSink>(this);
}

MediaRecorderImpl::~MediaRecorderImpl()
{
    // Stopping comes first because it still uses the streams and the sink. The format context goes
    // last, after the objects built around it.
    stop();
    qDeleteAll(m_streams);
    m_streams.clear();
    m_sink.reset();
    if (m_formatContext)
        avformat_free_context(m_formatContext);
}

bool MediaRecorderImpl::isValid() const
{
    return !m_isError && m_formatContext;
}

void MediaRecorderImpl::setOutputDevice(QIODevice *outputDevice)
{
    if (m_isStarted) {
        qCritical() << "Cant set output device on active recorder";
        return;
    }
    // Guards the next call too: m_sink is null when construction failed.
    if (!isValid()) {
        qCritical() << "Media recorder is invalid";
        return;
    }
    m_sink->setOutputDevice(outputDevice);
}

int MediaRecorderImpl::addStream(const StreamConfig &config)
{
    if (!m_formatContext) {
        qCritical() << "Output format context is null";
        return -1;
    }
    if (m_isError) {
        qCritical() << "Media recorder is in error state";
        return -1;
    }
    // Streams are fixed once recording begins, and stopping does not reopen the list.
    if (m_isStarted || m_isStopped) {
        qCritical() << "Cant add stream to active recorder";
        return -1;
    }
    // The configuration's dynamic type decides which codec slot of the muxer is checked;
    // AV_CODEC_ID_NONE there means the container is refused for that kind of stream.
    if (dynamic_cast<const AudioStreamConfig *>(&config)) {
        if (m_formatContext->oformat->audio_codec == AV_CODEC_ID_NONE) {
            qCritical() << "Output format is not supporting audio";
            return -1;
        }
    } else if (dynamic_cast<const VideoStreamConfig *>(&config)) {
        if (m_formatContext->oformat->video_codec == AV_CODEC_ID_NONE) {
            qCritical() << "Output format is not supporting video";
            return -1;
        }
    } else {
        qCritical() << "Unknown stream config type";
        return -1;
    }
    MediaStream *stream = MediaStream::createStream(this, config);
    if (!stream)
        return -1;
    // From here the list owns the stream and the destructor deletes it. The returned index is the
    // stream's own, which callers pass to addNextFrame().
    m_streams.append(stream);
    return stream->streamIndex();
}

bool MediaRecorderImpl::start()
{
    if (m_isError) {
        qCritical() << "Media recorder is in error state";
        return false;
    }
    // Starting a running recorder succeeds without opening the sink again.
    if (m_isStarted)
        return true;
    if (m_isStopped) {
        qCritical() << "Media recorder is stopped";
        return false;
    }
    if (m_streams.isEmpty()) {
        qCritical() << "No media streams";
        return false;
    }
    if (!m_sink->beginWriting()) {
        // A failed opening is final: the error check above turns down later attempts.
        m_isError = true;
        return false;
    }
    m_isStarted = true;
    return true;
}

void MediaRecorderImpl::stop()
{
    // Makes repeated calls harmless, including the one from the destructor after an explicit stop.
    if (!m_isStarted)
        return;
    finalize();
    m_isStarted = false;
    m_isStopped = true;
}

void MediaRecorderImpl::finalize()
{
    // After an error neither the flush nor the sink's closing step runs, yet stop() still marks
    // the recorder as stopped.
    if (m_isError) {
        qCritical() << "Media recorder is in error state";
        return;
    }
    // Flushing precedes stopWriting(), so the sink is still writing while streams hand over what
    // they hold.
    for (MediaStream *stream : std::as_const(m_streams))
        stream->flush();
    m_sink->stopWriting();
}

void MediaRecorderImpl::addNextFrame(int streamIndex, MediaFramePtr frame)
{
    // Null frames and frames outside a running recording are dropped without a log entry.
    if (!frame || !m_isStarted)
        return;
    if (m_isError) {
        qCritical() << "Media recorder is in error state";
        return;
    }
    MediaStream *stream = getCheckedStream(streamIndex);
    if (!stream)
        return;
    stream->putNextFrame(std::move(frame));
}

MediaStream *MediaRecorderImpl::getStream(int streamIndex) const
{
    // Matches on the stream's own index, so the position in the list does not matter.
    for (MediaStream *stream : m_streams) {
        if (stream->streamIndex() == streamIndex)
            return stream;
    }
    return nullptr;
}

MediaStream *MediaRecorderImpl::getCheckedStream(int streamIndex) const
{
    if (!m_formatContext) {
        qCritical() << "Output format context is null";
        return nullptr;
    }
    MediaStream *stream = getStream(streamIndex);
    if (!stream) {
        qCritical() << "Stream not found by index:" << streamIndex;
        return nullptr;
    }
    if (!stream->isInitialized()) {
        qCritical() << "Stream is invalid";
        return nullptr;
    }
    return stream;
}

} // namespace media_recorder::media_recorder_impl
