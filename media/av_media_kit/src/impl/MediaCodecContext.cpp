/*
 * Opens FFmpeg encoders and decoders and drives the decoding loop. Set-up lists the
 * implementations of a codec id with hardware ones in front, configures each in turn and stops at
 * the first that opens; isOpen() tells whether one did. When decoding, peek() pulls packets from a
 * source until a frame is ready and keeps it in the context, next() hands that frame to the caller
 * in system memory, and skip() discards it. After the source jumps, reset() must run before
 * decoding goes on.
 */
#include "impl/MediaCodecContext.h"

#include "impl/AVPacketSource.h"
#include "impl/FfmpegError.h"

#include <QDebug>
#include <QStringList>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace av_media_kit_core_impl {

using av_media_kit::CodecType;
using av_media_kit::VideoEncoderConfig;

namespace {

// A GOP of "no fixed distance": key frames come only when a frame asks for one.
constexpr int kUnboundedGopSize = 1 << 20;

using OptionList = std::vector<std::pair<const char *, const char *>>;

// Keyed by FFmpeg's implementation name, not by codec id, since private options differ between
// encoders of the same codec. An encoder without an entry keeps its defaults.
const std::map<QString, OptionList> &fineTuneEncodersParameters()
{
    static const std::map<QString, OptionList> table = {
        {"h264_nvenc", {{"preset", "p1"}, {"zerolatency", "1"}}},
        {"h264_qsv", {{"preset", "veryfast"}, {"low_power", "1"}}},
        {"h264_amf", {{"usage", "lowlatency"}}},
        {"h264_videotoolbox", {{"realtime", "1"}, {"allow_sw", "0"}}},
        {"h264_vaapi", {{"low_power", "1"}}},
        {"libx264", {{"preset", "ultrafast"}, {"tune", "zerolatency"}}},
    };
    return table;
}

void customLogCallback(void *, int level, const char *format, va_list arguments)
{
    // A custom callback replaces FFmpeg's default one and its level filter, so the check is
    // repeated here. Larger numbers are less severe: at AV_LOG_ERROR (16), an AV_LOG_INFO message
    // (32) is dropped.
    if (level > av_log_get_level())
        return;
    char buffer[1024];
    // vsnprintf cuts longer messages to 1023 bytes plus the terminator.
    std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    const QString text = QString::fromUtf8(buffer).trimmed();
    switch (level) {
    case AV_LOG_DEBUG: qDebug() << "[FFmpeg DEBUG]" << text; break;
    case AV_LOG_INFO: qInfo() << "[FFmpeg INFO]" << text; break;
    case AV_LOG_WARNING: qWarning() << "[FFmpeg WARNING]" << text; break;
    case AV_LOG_ERROR:
    case AV_LOG_FATAL: qCritical() << "[FFmpeg ERROR]" << text; break;
    default: qDebug() << "[FFmpeg]" << text; break;
    }
}

// The first pixel format the codec lists; without a list, none for a codec with
// hardware configurations and YUV420P otherwise.
AVPixelFormat firstListedPixelFormat(const AVCodec *codec)
{
    if (codec->pix_fmts)
        return codec->pix_fmts[0];
    return avcodec_get_hw_config(codec, 0) ? AV_PIX_FMT_NONE : AV_PIX_FMT_YUV420P;
}

QStringList longNames(const QList<const AVCodec *> &codecs)
{
    QStringList names;
    for (const AVCodec *codec : codecs)
        names.append(QString::fromUtf8(codec->long_name ? codec->long_name : codec->name));
    return names;
}

QString longName(const AVCodec *codec)
{
    return QString::fromUtf8(codec->long_name ? codec->long_name : codec->name);
}

const char *pixelFormatName(AVPixelFormat format)
{
    const char *name = av_get_pix_fmt_name(format);
    // FFmpeg returns null for AV_PIX_FMT_NONE, which must not reach the string handling of the
    // log.
    return name ? name : "none";
}

} // namespace

void MediaCodecContext::installLogRouting()
{
    static std::once_flag once;
    // The log callback is global to the process, and call_once lets contexts be created on several
    // threads at the same time.
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_ERROR);
        av_log_set_callback(&customLogCallback);
    });
}

MediaCodecContext::MediaCodecContext() = default;

MediaCodecContext::MediaCodecContext(AVCodecID codecId, const AVCodecParameters *parameters,
                                     const VideoEncoderConfig &config)
{
    installLogRouting();
    // The context stays closed for this id, which is also what fromCodecType() returns for a type
    // it does not map.
    if (codecId == AV_CODEC_ID_NONE)
        return;
    if (config.isNull())
        setupDecoder(codecId, parameters);
    else
        setupEncoder(codecId, config);
}

MediaCodecContext::MediaCodecContext(MediaCodecContext &&other) noexcept
{
    std::swap(m_avCodecContext, other.m_avCodecContext);
}

MediaCodecContext &MediaCodecContext::operator=(MediaCodecContext &&other) noexcept
{
    // The swap gives the old codec to the other object, whose destructor frees it. Assigning a
    // default-constructed temporary therefore closes this context at once.
    std::swap(m_avCodecContext, other.m_avCodecContext);
    return *this;
}

MediaCodecContext::~MediaCodecContext()
{
    freeCodecContext();
}

void MediaCodecContext::freeCodecContext()
{
    if (m_avCodecContext)
        avcodec_free_context(&m_avCodecContext);
}

bool MediaCodecContext::isOpen() const
{
    return m_avCodecContext && avcodec_is_open(m_avCodecContext);
}

AVCodecID MediaCodecContext::fromCodecType(CodecType codecType)
{
    switch (codecType) {
    case CodecType::H264: return AV_CODEC_ID_H264;
    case CodecType::H265: return AV_CODEC_ID_HEVC;
    case CodecType::VP9: return AV_CODEC_ID_VP9;
    case CodecType::AV1: return AV_CODEC_ID_AV1;
    default: return AV_CODEC_ID_NONE;
    }
}

QList<const AVCodec *> MediaCodecContext::availableCodecs(AVCodecID codecId, bool encoders)
{
    QList<const AVCodec *> codecs;
    void *iterator = nullptr;
    while (const AVCodec *codec = av_codec_iterate(&iterator)) {
        if (codec->id != codecId || (encoders ? !av_codec_is_encoder(codec) : !av_codec_is_decoder(codec)))
            continue;
        // Prepending reverses the hardware entries while software ones keep FFmpeg's order:
        // software A, hardware B, hardware C become C, B, A. The set-up methods try them in this
        // order.
        if (avcodec_get_hw_config(codec, 0))
            codecs.prepend(codec);
        else
            codecs.append(codec);
    }
    return codecs;
}

QList<AVPixelFormat> MediaCodecContext::parsePixelFormats(const AVPixelFormat *formats)
{
    QList<AVPixelFormat> list;
    // FFmpeg ends these lists with AV_PIX_FMT_NONE; a null list gives an empty result.
    for (const AVPixelFormat *f = formats; f && *f != AV_PIX_FMT_NONE; ++f)
        list.append(*f);
    return list;
}

// Sets a private option of the codec. Returns 1 when it was set or the codec does not know it
// (which is logged), 0 when FFmpeg refused it for another reason, such as an invalid value, and -1
// without a context.
int MediaCodecContext::setAVCodecContextOption(const QString &name, const QString &value)
{
    if (!m_avCodecContext)
        return -1;
    const int result = av_opt_set(m_avCodecContext->priv_data, name.toUtf8().constData(),
                                  value.toUtf8().constData(), AV_OPT_SEARCH_CHILDREN);
    if (result == 0)
        return 1;
    if (result == AVERROR_OPTION_NOT_FOUND) {
        Error(result).print();
        return 1;
    }
    return 0;
}

void MediaCodecContext::setupEncoder(AVCodecID codecId, const VideoEncoderConfig &config)
{
    const QList<const AVCodec *> encoders = availableCodecs(codecId, true);
    if (encoders.isEmpty())
        return;
    qDebug() << "Available Encoders:" << longNames(encoders);
    // Each round starts from a fresh context, so settings from a failed encoder cannot leak into
    // the next attempt.
    for (const AVCodec *encoder : encoders) {
        m_avCodecContext = avcodec_alloc_context3(encoder);
        if (!m_avCodecContext)
            continue;
        AVCodecContext *c = m_avCodecContext;
        // One tick is one frame: at 30 frames per second the time base is 1/30, and consecutive
        // frames differ by 1 in pts.
        c->time_base = AVRational{1, config.frameRate()};
        c->framerate = AVRational{config.frameRate(), 1};
        c->width = config.frameSize().width();
        c->height = config.frameSize().height();
        // The shift multiplies by 8192, that is 1024 * 8, turning kibibytes into bits: 250 becomes
        // 2048000 bits per second. The minimum rate is then 1024000, and the buffer of 1024000
        // bits holds half a second at the full rate.
        c->bit_rate = config.averageBitrate() << 13;
        c->rc_max_rate = c->bit_rate;
        c->rc_min_rate = c->bit_rate >> 1;
        c->rc_buffer_size = int(c->bit_rate >> 1);
        c->max_b_frames = config.maxBFrames();
        c->gop_size = config.gopSize() > 0 ? config.gopSize() : kUnboundedGopSize;
        switch (codecId) {
        case AV_CODEC_ID_H264: c->profile = FF_PROFILE_H264_BASELINE; break;
        case AV_CODEC_ID_HEVC: c->profile = FF_PROFILE_HEVC_MAIN; break;
        case AV_CODEC_ID_VP9: c->profile = FF_PROFILE_VP9_0; break;
        case AV_CODEC_ID_AV1: c->profile = FF_PROFILE_AV1_MAIN; break;
        // For another codec id set-up ends here with the context allocated but not opened, so
        // isOpen() stays false and the destructor frees it.
        default: return;
        }
        const auto &table = fineTuneEncodersParameters();
        // Private options have to be in place before avcodec_open2(), which reads them while
        // initialising the encoder.
        const auto options = table.find(QString::fromUtf8(encoder->name));
        if (options != table.end()) {
            for (const auto &[name, value] : options->second)
                setAVCodecContextOption(QString::fromUtf8(name), QString::fromUtf8(value));
        }

        // Walks the hardware configurations until one can be used. A failed attempt puts pix_fmt
        // back to AV_PIX_FMT_NONE, so the fallback below the loop can tell that nothing was
        // attached.
        for (int i = 0;; ++i) {
            const AVCodecHWConfig *hw = avcodec_get_hw_config(encoder, i);
            if (!hw)
                break;
            c->pix_fmt = hw->pix_fmt;
            if (hw->methods & AV_CODEC_HW_CONFIG_METHOD_INTERNAL) {
                qDebug() << "Using Internal Hardware Acceleration for Encoding via codec:" << longName(encoder);
                break;
            }
            if (hw->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX) {
                const int result = av_hwdevice_ctx_create(&c->hw_device_ctx, hw->device_type, nullptr, nullptr, 0);
                if (result < 0) {
                    c->pix_fmt = AV_PIX_FMT_NONE;
                    Error(result).print();
                    continue;
                }
                // For a MediaCodec device the encoder is set to YUV420P input instead of the
                // hardware pixel format of the configuration.
                if (hw->device_type == AV_HWDEVICE_TYPE_MEDIACODEC)
                    c->pix_fmt = AV_PIX_FMT_YUV420P;
                qDebug() << "Using Device Hardware Acceleration for Encoding via codec:" << longName(encoder);
                break;
            }
            // This method needs a pool of hardware frames: create the device, describe the pool,
            // initialise it, then hand it to the codec. The description must be complete before
            // av_hwframe_ctx_init(), which allocates from it.
            if (hw->methods & AV_CODEC_HW_CONFIG_METHOD_HW_FRAMES_CTX) {
                AVBufferRef *device = nullptr;
                int result = av_hwdevice_ctx_create(&device, hw->device_type, nullptr, nullptr, 0);
                if (result < 0) {
                    c->pix_fmt = AV_PIX_FMT_NONE;
                    Error(result).print();
                    continue;
                }
                AVBufferRef *pool = av_hwframe_ctx_alloc(device);
                if (!pool) {
                    c->pix_fmt = AV_PIX_FMT_NONE;
                    av_buffer_unref(&device);
                    continue;
                }
                AVHWFramesConstraints *constraints = av_hwdevice_get_hwframe_constraints(device, nullptr);
                auto *frames = reinterpret_cast<AVHWFramesContext *>(pool->data);
                frames->format = c->pix_fmt;
                // The system memory format is the first one the device accepts, or YUV420P when it
                // reports no constraints.
                frames->sw_format = constraints && constraints->valid_sw_formats ? constraints->valid_sw_formats[0]
                                                                                 : AV_PIX_FMT_YUV420P;
                // Only the pool is clamped, not the codec's own size: a width of 96 with a device
                // minimum of 128 gives a pool 128 wide while c->width remains 96.
                frames->width = constraints ? qBound(constraints->min_width, c->width, constraints->max_width) : c->width;
                frames->height =
                    constraints ? qBound(constraints->min_height, c->height, constraints->max_height) : c->height;
                av_hwframe_constraints_free(&constraints);
                result = av_hwframe_ctx_init(pool);
                if (result < 0) {
                    c->pix_fmt = AV_PIX_FMT_NONE;
                    av_buffer_unref(&pool);
                    av_buffer_unref(&device);
                    continue;
                }
                // The codec takes its own reference and the pool holds one on the device, so both
                // local references can be released without freeing either object.
                c->hw_frames_ctx = av_buffer_ref(pool);
                av_buffer_unref(&pool);
                av_buffer_unref(&device);
                qDebug() << "Using Frames Hardware Acceleration for Encoding via codec:" << longName(encoder);
                break;
            }
            // Ad hoc configurations need set-up specific to one API, which is not done here, so
            // the format is cleared and the search goes on.
            if (hw->methods & AV_CODEC_HW_CONFIG_METHOD_AD_HOC) {
                c->pix_fmt = AV_PIX_FMT_NONE;
                continue;
            }
        }
        // Reached with no format by encoders without hardware configurations too, as a new context
        // starts at AV_PIX_FMT_NONE.
        if (c->pix_fmt == AV_PIX_FMT_NONE)
            c->pix_fmt = firstListedPixelFormat(encoder);

        const int result = avcodec_open2(c, encoder, nullptr);
        if (result == 0) {
            qDebug() << "Performing Encoding via codec:" << longName(encoder) << ", hw_pix_fmt:"
                     << pixelFormatName(c->pix_fmt);
            return;
        }
        Error(result).print();
        // Frees the context along with any device or frame pool attached to it before the next
        // encoder is tried.
        freeCodecContext();
    }
}

void MediaCodecContext::setupDecoder(AVCodecID codecId, const AVCodecParameters *parameters)
{
    const QList<const AVCodec *> decoders = availableCodecs(codecId, false);
    if (decoders.isEmpty())
        return;
    qDebug() << "Available Decoders:" << longNames(decoders);
    for (const AVCodec *decoder : decoders) {
        m_avCodecContext = avcodec_alloc_context3(decoder);
        if (!m_avCodecContext)
            return;
        AVCodecContext *c = m_avCodecContext;
        // The stream parameters carry data such as the codec's extradata, so they are copied
        // before opening. A failure to copy them ends set-up instead of moving to the next
        // decoder.
        if (parameters) {
            const int result = avcodec_parameters_to_context(c, parameters);
            if (result < 0) {
                Error(result).print();
                freeCodecContext();
                return;
            }
        }
        // Records whether acceleration was really obtained; pix_fmt alone cannot show this,
        // because it is assigned before the attempt.
        bool hardwareAttached = false;
        for (int i = 0;; ++i) {
            const AVCodecHWConfig *hw = avcodec_get_hw_config(decoder, i);
            if (!hw)
                break;
            c->pix_fmt = hw->pix_fmt;
            if (hw->methods & AV_CODEC_HW_CONFIG_METHOD_INTERNAL) {
                if (QByteArray(decoder->name).contains("cuvid"))
                    c->pix_fmt = AV_PIX_FMT_YUV420P;
                qDebug() << "Using Internal Hardware Acceleration for Decoding via codec:" << longName(decoder);
                hardwareAttached = true;
                break;
            }
            if (hw->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX) {
                const int result = av_hwdevice_ctx_create(&c->hw_device_ctx, hw->device_type, nullptr, nullptr, 0);
                if (result < 0) {
                    c->pix_fmt = AV_PIX_FMT_NONE;
                    Error(result).print();
                    continue;
                }
                qDebug() << "Using Device Hardware Acceleration for Decoding via codec:" << longName(decoder);
                hardwareAttached = true;
                break;
            }
            // Neither method is set up for decoding. A configuration that also offers a device
            // context was already handled above.
            if (hw->methods & (AV_CODEC_HW_CONFIG_METHOD_HW_FRAMES_CTX | AV_CODEC_HW_CONFIG_METHOD_AD_HOC))
                c->pix_fmt = AV_PIX_FMT_NONE;
        }
        // A hardware-only wrapper (Quick Sync, mem2mem...) that got neither a device nor
        // internal acceleration opens but can never decode: try the next decoder.
        if (decoder->type == AVMEDIA_TYPE_VIDEO && !hardwareAttached && (decoder->capabilities & (AV_CODEC_CAP_HARDWARE | AV_CODEC_CAP_HYBRID))
            && avcodec_get_hw_config(decoder, 0)) {
            qDebug() << "No hardware device for decoding via codec:" << longName(decoder);
            freeCodecContext();
            continue;
        }
        if (decoder->type == AVMEDIA_TYPE_VIDEO && c->pix_fmt == AV_PIX_FMT_NONE) {
            // Example: a native decoder with hardware configurations, no format list and no device
            // gets AV_PIX_FMT_NONE here, because firstListedPixelFormat() sees the configurations;
            // the next check then selects YUV420P.
            c->pix_fmt = firstListedPixelFormat(decoder);
            // A native decoder without an attached device decodes in software.
            if (c->pix_fmt == AV_PIX_FMT_NONE && !hardwareAttached && !decoder->pix_fmts)
                c->pix_fmt = AV_PIX_FMT_YUV420P;
        }
        const int result = avcodec_open2(c, decoder, nullptr);
        if (result < 0) {
            Error(result).print();
            freeCodecContext();
            continue;
        }
        // Audio has no pixel format, so the check below would wrongly reject it.
        if (decoder->type != AVMEDIA_TYPE_VIDEO) {
            qDebug() << "Performing Decoding via codec:" << longName(decoder);
            return;
        }
        if (c->pix_fmt == AV_PIX_FMT_NONE) {
            qCritical() << "m_avCodecContext->pix_fmt == AV_PIX_FMT_NONE after avcodec_open2";
            freeCodecContext();
            continue;
        }
        qDebug() << "Performing Decoding via codec:" << longName(decoder) << ", hw_pix_fmt:"
                 << pixelFormatName(c->pix_fmt) << ", sw_pix_fmt:" << pixelFormatName(c->sw_pix_fmt);
        return;
    }
}

// Repeated calls return the same frame until next(), skip() or reset() releases it. Null can mean
// no data yet, the end of the stream or an error.
const AVFrame *MediaCodecContext::peek(AVPacketSource *source)
{
    if (!isOpen() || !m_frame || !m_packet)
        return nullptr;
    for (;;) {
        // A decoded frame is reference counted, so a set first buffer marks one that is still
        // waiting.
        if (m_frame->buf[0])
            return m_frame.get();
        if (!source || !source->next(&m_packet))
            return nullptr;
        // Remembered now, because the packet is unreferenced after sending and the EAGAIN branch
        // below still needs to know whether input was available.
        const bool hadPacket = m_packet->data != nullptr;
        // The flag makes the end be signalled once; later calls just collect the remaining frames.
        // A null packet switches the decoder to draining.
        if (!hadPacket && source->atEnd() && !m_draining) {
            // The frames the decoder still holds (reordering, frame threads) come out.
            m_draining = true;
            const int sent = avcodec_send_packet(m_avCodecContext, nullptr);
            if (sent < 0 && sent != AVERROR_EOF)
                Error(sent).print();
        }
        if (hadPacket) {
            const int sent = avcodec_send_packet(m_avCodecContext, m_packet.get());
            if (sent != AVERROR(EAGAIN)) { // on EAGAIN the packet is kept for later
                if (sent < 0) {
                    Error(sent).print();
                    av_packet_unref(m_packet.get());
                    return nullptr;
                }
                av_packet_unref(m_packet.get());
            }
        }
        // Also tried without a new packet, since the decoder may have frames ready from earlier
        // input.
        const int received = avcodec_receive_frame(m_avCodecContext, m_frame.get());
        if (received == 0)
            return m_frame.get();
        if (received == AVERROR(EAGAIN)) {
            if (!hadPacket)
                return nullptr; // nothing to decode now
            // The decoder took the packet but needs more, as with reordered frames, so fetch
            // another.
            continue;
        }
        // AVERROR_EOF is the normal end after draining and is not logged.
        if (received != AVERROR_EOF)
            Error(received).print();
        return nullptr;
    }
}

AVFrame *MediaCodecContext::next(AVPacketSource *source)
{
    const AVFrame *decoded = peek(source);
    if (!decoded)
        return nullptr;
    AVFrame *result = nullptr;
    // The pixels are in device memory, so they are downloaded into a newly allocated frame.
    if (decoded->hw_frames_ctx) {
        const AVPixelFormat format = AVFramePtr::findSoftwarePixelFormat(decoded->hw_frames_ctx,
                                                                         AV_HWFRAME_TRANSFER_DIRECTION_FROM);
        if (format == AV_PIX_FMT_NONE)
            return nullptr;
        result = av_frame_alloc();
        if (!result)
            return nullptr;
        // Setting the format beforehand tells the transfer which layout to produce; it must be one
        // the frame pool can download to.
        result->format = format;
        const int transferred = av_hwframe_transfer_data(result, decoded, 0);
        if (transferred < 0) {
            Error(transferred).print();
            av_frame_free(&result);
            return nullptr;
        }
    } else {
        // Cloning adds references to the same buffers, so no pixels are copied.
        result = av_frame_clone(decoded);
        if (!result)
            return nullptr;
    }
    // A transfer moves only pixel data; without this step a downloaded frame would lack its pts
    // and other properties.
    const int copied = av_frame_copy_props(result, decoded);
    if (copied < 0) {
        Error(copied).print();
        av_frame_free(&result);
        return nullptr;
    }
    // The context gives up its frame only after success. The result holds its own data or
    // references, and the following peek() decodes a new frame.
    av_frame_unref(m_frame.get());
    return result;
}

// Drops the waiting frame without the download or clone that next() performs, which keeps stepping
// over frames cheap during a seek.
void MediaCodecContext::skip()
{
    if (m_frame)
        av_frame_unref(m_frame.get());
}

void MediaCodecContext::reset()
{
    skip();
    if (m_packet)
        av_packet_unref(m_packet.get());
    if (m_avCodecContext)
        avcodec_flush_buffers(m_avCodecContext);
    // Flushing takes the decoder out of draining, so it accepts packets again; the flag must
    // follow, or the next end of stream would not be signalled and the last frames would stay
    // inside the decoder.
    m_draining = false;
}

} // namespace av_media_kit_core_impl
