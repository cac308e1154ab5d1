/*
 * Feeds decoded audio frames to an output and reports the position being heard. The output pulls
 * through hasAudioFrame() and nextAudioFrame(); both may emit invokeRecalculateCurrentPts, whose
 * queued connection runs recalculateCurrentPts() later from the event loop. That connection serves
 * a single emission and is renewed after each recalculation until the stream has ended. Seeking
 * sets the fallback time used for frames that carry none.
 */
#include "impl/MediaFrameSource.h"

#include "AudioFileDecoder.h"
#include "audio_devices/AudioOutput.h"
#include "impl/ffmpeg/SharedAVFrame.h"

#include <QDebug>
#include <QTimer>

#include <cstring>
#include <limits>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
}

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace media_player_impl {

namespace {

// How much pulled audio asks for a new position.
constexpr qint64 RecalculationStepMs = 50;

// The sample format of our numbering for an FFmpeg one.
AudioFrameFormat::SampleFormat sampleFormatOf(int format)
{
    switch (format) {
    case AV_SAMPLE_FMT_U8: return AudioFrameFormat::UInt8;
    case AV_SAMPLE_FMT_S16: return AudioFrameFormat::Int16;
    case AV_SAMPLE_FMT_S32: return AudioFrameFormat::Int32;
    case AV_SAMPLE_FMT_FLT: return AudioFrameFormat::Float;
    case AV_SAMPLE_FMT_DBL: return AudioFrameFormat::Double;
    case AV_SAMPLE_FMT_U8P: return AudioFrameFormat::UInt8P;
    case AV_SAMPLE_FMT_S16P: return AudioFrameFormat::Int16P;
    case AV_SAMPLE_FMT_S32P: return AudioFrameFormat::Int32P;
    case AV_SAMPLE_FMT_FLTP: return AudioFrameFormat::FloatP;
    case AV_SAMPLE_FMT_DBLP: return AudioFrameFormat::DoubleP;
    case AV_SAMPLE_FMT_S64: return AudioFrameFormat::Int64;
    case AV_SAMPLE_FMT_S64P: return AudioFrameFormat::Int64P;
    default: return AudioFrameFormat::Invalid;
    }
}

// The samples of a frame in the stream's format, planes one after another; empty when
// the frame is not in that format or its planes are shorter than its sample count says.
QByteArray copySamples(const AVFrame *frame, const AudioFrameFormat &format)
{
    if (frame->nb_samples <= 0 || sampleFormatOf(frame->format) != format.m_sampleFormat
        || frame->ch_layout.nb_channels != format.m_channelCount || frame->sample_rate != format.m_sampleRate)
        return QByteArray();
    // 1024 stereo float samples make one plane of 8192 bytes when interleaved, or two planes of
    // 4096 bytes when planar.
    const qint64 planeBytes = qint64(frame->nb_samples) * format.bytesPerSample()
        * (format.isPlanar() ? 1 : format.m_channelCount);
    const int planes = format.isPlanar() ? format.m_channelCount : 1;
    // FFmpeg sets only linesize[0] for audio, since all planes have the same size. It may exceed
    // the sample data because of padding, so only a shorter plane is refused.
    if (planeBytes > frame->linesize[0] || planeBytes * planes > std::numeric_limits<int>::max())
        return QByteArray();
    QByteArray bytes(qsizetype(planeBytes * planes), Qt::Uninitialized);
    for (int plane = 0; plane < planes; ++plane) {
        if (!frame->extended_data[plane])
            return QByteArray();
        memcpy(bytes.data() + plane * planeBytes, frame->extended_data[plane], size_t(planeBytes));
    }
    return bytes;
}

} // namespace

MediaFrameSource::MediaFrameSource(const media_player::MediaInfo &mediaInfo, QObject *parent)
    : AudioFrameSource(parent)
    , m_mediaInfo(mediaInfo)
    , m_decoder(av_media_kit::AudioFileDecoder::createFromUrl(mediaInfo.audioMetadata().m_url.toUtf8().constData()))
{
    reconnectRecalculateCurrentPts();
}

MediaFrameSource::~MediaFrameSource() = default;

void MediaFrameSource::reconnectRecalculateCurrentPts()
{
    // The first emission breaks the connection, so further ones go nowhere until it is made again.
    // This is what folds a burst of requests into one recalculation.
    connect(this, &MediaFrameSource::invokeRecalculateCurrentPts, this, &MediaFrameSource::recalculateCurrentPts,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

bool MediaFrameSource::hasAudioFrame() const
{
    const bool available = m_decoder->peek() != nullptr;
    // The signal is not const, although asking for a frame is. Without this emission the end would
    // go unreported when the last frames add up to less than a step.
    if (!available)
        emit const_cast<MediaFrameSource *>(this)->invokeRecalculateCurrentPts();
    return available;
}

AudioFrame MediaFrameSource::nextAudioFrame()
{
    const AudioFrameFormat format = audioFrameFormat();
    for (;;) {
        const UniqueAVFrame frame(m_decoder->next());
        // An empty frame tells the caller that the decoder has nothing more.
        if (!frame)
            return AudioFrame();
        const QByteArray bytes = copySamples(frame.get(), format);
        if (bytes.isEmpty()) {
            // A frame that changed format mid-stream cannot go through the stream's
            // converter; it is skipped.
            if (!m_formatMismatchLogged) {
                qWarning() << "Skipping audio frames not in the stream's format:" << format;
                m_formatMismatchLogged = true;
            }
            continue;
        }
        m_audioPulledMs += format.millisecondsPerBytes(int(bytes.size()));
        // The counter starts at 50, so the very first frame asks for a position. With frames of 20
        // ms it then goes 20, 40, 60 and asks again at every third frame; the surplus of 10 is
        // dropped.
        if (m_audioPulledMs >= RecalculationStepMs) {
            emit invokeRecalculateCurrentPts();
            m_audioPulledMs = 0;
        }
        return AudioFrame(format, bytes);
    }
}

AudioFrameFormat MediaFrameSource::audioFrameFormat() const
{
    return m_decoder->metadata().m_audioFrameFormat;
}

void MediaFrameSource::seek(qint64 msecs)
{
    m_decoder->seek(msecs);
    // If the first frame after the seek has no time of its own, the target stands in for it rather
    // than a time from before the seek.
    m_lastTimeMs = qMax<qint64>(0, msecs);
}

qint64 MediaFrameSource::nextFrameTimeMs() const
{
    const AVFrame *frame = m_decoder->peek();
    if (!frame)
        return m_mediaInfo.audioMetadata().m_durationMs;
    qint64 ms = 0;
    if (frameTimeMs(frame, m_mediaInfo.audioMetadata().m_timebase, &ms))
        m_lastTimeMs = ms;
    return m_lastTimeMs;
}

void MediaFrameSource::recalculateCurrentPts()
{
    AudioOutput *output = nullptr;
    // The output is looked for among the ancestors at each run. As long as there is none, no
    // latency is known and nothing is reported, but the connection is renewed so that a later
    // request gets through.
    for (QObject *ancestor = parent(); ancestor && !output; ancestor = ancestor->parent())
        output = qobject_cast<AudioOutput *>(ancestor);
    if (!output) {
        reconnectRecalculateCurrentPts();
        return;
    }
    const qint64 candidate = nextFrameTimeMs();
    const qint64 latency = output->outputLatencyInMilliseconds();
    // At the end of the stream this call emits the request signal once more. The connection is
    // already used up and is not renewed on that path, so no second end report follows.
    if (hasAudioFrame()) {
        // A next frame at 1000 ms with 200 ms of latency means that 800 ms is being heard. Near
        // the start the difference can be negative and is raised to 0.
        emit ptsChanged(int(qMax<qint64>(0, candidate - latency)));
        reconnectRecalculateCurrentPts();
        return;
    }
    // The end of the stream is reported once, when its last samples have been heard.
    QTimer::singleShot(int(latency), this, [this, candidate] { emit ptsChanged(int(candidate)); });
}

} // namespace media_player_impl
