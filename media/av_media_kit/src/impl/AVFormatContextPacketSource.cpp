/*
 * Opens a media file, picks its best stream of the requested kind and hands out that stream's
 * packets one at a time, dropping those of other streams. The constructor does all the opening,
 * and any failure there leaves m_context null. The methods that read the stream test that pointer
 * first, because m_streamIndex may be used only while the context is open. Decoder parameters,
 * time base, rotation and metadata all come from the same stream. Reaching the end sets m_atEnd,
 * and a successful seek clears it.
 */
#include "impl/AVFormatContextPacketSource.h"

#include "impl/FfmpegError.h"

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
}

namespace av_media_kit_core_impl {

using av_media_kit::AudioFrameFormat;

namespace {

// Planar formats, with one plane per channel, have their own P values. A format without a
// counterpart, such as AV_SAMPLE_FMT_NONE, becomes Invalid, which audioFormat() turns into a
// default format.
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

} // namespace

const char *AVFormatContextPacketSource::formatWhitelist()
{
    // Containers and raw streams of audio and video; no playlist, concatenation or
    // reference demuxers (hls, dash, concat, ffconcat, tee, image sequences...).
    return "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm,mp3,ogg,wav,w64,flac,aac,avi,mpegts,mpeg,asf,flv,amr,caf,"
           "aiff,au,ac3,eac3,dts,truehd,mlp,h264,hevc,m4v,ivf,webm_dash_manifest,wv,ape,tta,mpc,mpc8,opus,"
           "gif,png_pipe,jpeg_pipe,webp_pipe,bmp_pipe,mjpeg,avif,nut,rm,y4m,dv";
}

AVFormatContextPacketSource::AVFormatContextPacketSource(const char *url, AVMediaType mediaType)
{
    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", formatWhitelist(), 0);
    int result = avformat_open_input(&m_context, url, nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed after success and
    // failure alike.
    av_dict_free(&options);
    if (result < 0) {
        Error(result).print();
        m_context = nullptr;
        return;
    }
    // Some files say too little in their header, so FFmpeg reads ahead to complete the codec
    // parameters. It buffers the packets it read, and next() still starts with the first one.
    result = avformat_find_stream_info(m_context, nullptr);
    if (result < 0) {
        Error(result).print();
        close();
        return;
    }
    result = av_find_best_stream(m_context, mediaType, -1, -1, nullptr, 0);
    if (result < 0) {
        Error(result).print();
        close();
        return;
    }
    m_streamIndex = result;
    // Cover art in an audio file shows up as a video stream holding one attached picture. Such a
    // file counts as having no video, so the source ends up closed.
    if (mediaType == AVMEDIA_TYPE_VIDEO
        && (m_context->streams[m_streamIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        close();
}

AVFormatContextPacketSource::~AVFormatContextPacketSource()
{
    close();
}

// Can run more than once, since the constructor uses it to reject a file and the destructor calls
// it again; the second call finds a null context.
void AVFormatContextPacketSource::close()
{
    if (m_context)
        avformat_close_input(&m_context);
    m_context = nullptr;
}

bool AVFormatContextPacketSource::next(AVPacketPtr *packet)
{
    if (!m_context || !*packet)
        return false;
    if ((*packet)->data)
        return true;
    for (;;) {
        const int result = av_read_frame(m_context, packet->get());
        // The end of the file is a success with an empty packet. Callers tell it from a read error
        // by the return value and by atEnd().
        if (result == AVERROR_EOF) {
            av_packet_unref(packet->get());
            m_atEnd = true;
            return true;
        }
        if (result < 0) {
            Error(result).print();
            return false;
        }
        if ((*packet)->stream_index == m_streamIndex)
            return true;
        // The packet owns a reference to its data, which has to be dropped before av_read_frame
        // fills the packet again.
        av_packet_unref(packet->get());
    }
}

MediaCodecContext AVFormatContextPacketSource::createMediaCodecContext() const
{
    if (!m_context)
        return MediaCodecContext();
    const AVCodecParameters *parameters = m_context->streams[m_streamIndex]->codecpar;
    return MediaCodecContext(parameters->codec_id, parameters, av_media_kit::VideoEncoderConfig());
}

double AVFormatContextPacketSource::timebase() const
{
    if (!m_context)
        return 0.0;
    return av_q2d(m_context->streams[m_streamIndex]->time_base);
}

bool AVFormatContextPacketSource::seek(long long positionMs)
{
    // A time base of zero would make the division below meaningless.
    if (!m_context || timebase() <= 0)
        return false;
    // Converts milliseconds to stream units: with a time base of 1/16384, 1500 ms is 1.5 s, or
    // 24576 units.
    const auto target = int64_t(double(positionMs) / 1000.0 / timebase());
    // The backward flag picks a key frame at or before the target, where decoding can start. The
    // next packets may therefore be earlier than positionMs.
    const int result = av_seek_frame(m_context, m_streamIndex, target, AVSEEK_FLAG_BACKWARD);
    if (result < 0) {
        Error(result).print();
        return false;
    }
    m_atEnd = false;
    return true;
}

av_media_kit::Transform AVFormatContextPacketSource::transform() const
{
    using av_media_kit::Transform;
    if (!m_context)
        return Transform();
    AVStream *stream = m_context->streams[m_streamIndex];
    size_t size = 0;
    const uint8_t *matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    // A display matrix is nine 32-bit integers, so fewer than 36 bytes cannot be read as one.
    if (!matrix || size < 9 * sizeof(int32_t))
        return Transform();
    const double angle = av_display_rotation_get(reinterpret_cast<const int32_t *>(matrix));
    // FFmpeg reports NaN for a matrix from which no angle can be derived.
    if (std::isnan(angle))
        return Transform();
    // Rounding absorbs the small errors of the fixed-point matrix, so 89.99 counts as 90. Angles
    // that name the same turn, such as -90 and 270, share a result, and one like 45 gives the
    // default transform.
    switch (int(std::round(angle))) {
    case 90: return Transform(false, Transform::Rotate90);
    case 180:
    case -180: return Transform(false, Transform::Rotate180);
    case 270:
    case -90: return Transform(false, Transform::Rotate270);
    case -270: return Transform(false, Transform::Rotate90);
    default: return Transform();
    }
}

AudioFrameFormat AVFormatContextPacketSource::audioFormat() const
{
    if (!m_context)
        return AudioFrameFormat();
    const AVCodecParameters *parameters = m_context->streams[m_streamIndex]->codecpar;
    const AudioFrameFormat::SampleFormat format = sampleFormatOf(parameters->format);
    if (format == AudioFrameFormat::Invalid)
        return AudioFrameFormat();
    return AudioFrameFormat(format, parameters->sample_rate, parameters->ch_layout.nb_channels);
}

// Stream duration in milliseconds, or 0 when unknown: 24576 units at 1/16384 give 1500.
static qint64 durationMs(const AVStream *stream)
{
    if (stream->duration == AV_NOPTS_VALUE)
        return 0;
    return qint64(double(stream->duration) * av_q2d(stream->time_base) * 1000.0);
}

av_media_kit::VideoFileMetadata AVFormatContextPacketSource::videoMetadata() const
{
    if (!m_context || m_context->streams[m_streamIndex]->codecpar->codec_type != AVMEDIA_TYPE_VIDEO)
        return av_media_kit::VideoFileMetadata();
    const AVStream *stream = m_context->streams[m_streamIndex];
    qint64 duration = durationMs(stream);
    // The container's duration is in microseconds, so 2500000 becomes 2500 ms. An unknown one is a
    // negative marker value, which the test for a positive number excludes.
    if (duration == 0 && m_context->duration > 0)
        duration = m_context->duration / 1000;
    // A negative frame rate term is raised to 0 first, because the cast to quint32 would turn it
    // into a huge number.
    return av_media_kit::VideoFileMetadata(
        QString::fromUtf8(m_context->url), QString::fromUtf8(m_context->iformat->name),
        QSize(stream->codecpar->width, stream->codecpar->height),
        av_media_kit::FrameRate::createFrom(quint32(qMax(0, stream->r_frame_rate.num)),
                                            quint32(qMax(0, stream->r_frame_rate.den))),
        transform(), timebase(), duration);
}

av_media_kit::AudioFileMetadata AVFormatContextPacketSource::audioMetadata() const
{
    if (!m_context || m_context->streams[m_streamIndex]->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
        return av_media_kit::AudioFileMetadata();
    const AVStream *stream = m_context->streams[m_streamIndex];
    qint64 duration = durationMs(stream);
    if (duration == 0 && m_context->duration > 0)
        duration = m_context->duration / 1000;
    return av_media_kit::AudioFileMetadata(QString::fromUtf8(m_context->url),
                                           QString::fromUtf8(m_context->iformat->name), audioFormat(), timebase(),
                                           duration);
}

} // namespace av_media_kit_core_impl
