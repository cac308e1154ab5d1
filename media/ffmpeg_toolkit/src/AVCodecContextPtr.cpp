/*
 * Owns an FFmpeg codec context from allocation to release and steers which pixel format a decoder
 * outputs. The constructor allocates the context for a codec and installs the format callback, so
 * fields can be set through the pointer before open() is called. FFmpeg later calls the callback
 * while decoding, and it reads the device holder from the context's opaque field.
 */
#include "AVCodecContextPtr.h"

#include "AVError.h"
#include "AVHWDeviceContextPtr.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace ffmpeg_toolkit {

AVCodecContextPtr::AVCodecContextPtr(const AVCodec *codec) : m_context(avcodec_alloc_context3(codec))
{
    if (m_context)
        m_context->get_format = &AVCodecContextPtr::customGetFormatFowHWAccelerationSupport;
}

AVCodecContextPtr::~AVCodecContextPtr()
{
    if (m_context)
        avcodec_free_context(&m_context);
}

bool AVCodecContextPtr::isEncoder() const
{
    return m_context && m_context->codec && av_codec_is_encoder(m_context->codec);
}

bool AVCodecContextPtr::isDecoder() const
{
    return m_context && m_context->codec && av_codec_is_decoder(m_context->codec);
}

bool AVCodecContextPtr::isOpened() const
{
    return m_context && avcodec_is_open(m_context);
}

bool AVCodecContextPtr::open(AVDictionaryPtr &options)
{
    if (!m_context) {
        qCritical() << "AVCodecContext is NULL";
        return false;
    }
    // A failed open forgets the codec; name it from before.
    const AVCodec *codec = m_context->codec;
    const bool encoder = isEncoder();
    // The null codec makes FFmpeg use the one the context was allocated with.
    const int result = avcodec_open2(m_context, nullptr, options.address());
    if (result != 0) {
        qCritical().noquote() << QString::asprintf("Failed to open \"%s\" codec context for %s: %s.",
                                                   codec ? codec->name : "", encoder ? "encoding" : "decoding",
                                                   AVError::errorMessage(result));
        return false;
    }
    return true;
}

AVPixelFormat AVCodecContextPtr::customGetFormatFowHWAccelerationSupport(AVCodecContext *context,
                                                                         const AVPixelFormat *formats)
{
    bool hardwareOffered = false;
    bool bgraOffered = false;
    bool yuv420pOffered = false;
    AVPixelFormat hardwareFormat = AV_PIX_FMT_NONE;
    // The cast is unchecked: opaque must be null or point to an AVHWDeviceContextPtr that stays
    // alive as long as the context can call back. A holder without a device leaves hardwareFormat
    // at NONE, which matches no offer.
    if (context->opaque) {
        const auto *holder = static_cast<const AVHWDeviceContextPtr *>(context->opaque);
        if (holder->deviceReference())
            hardwareFormat = holder->pixelFormat();
    }
    for (const AVPixelFormat *f = formats; f && *f != AV_PIX_FMT_NONE; ++f) {
        hardwareOffered = hardwareOffered || (hardwareFormat != AV_PIX_FMT_NONE && *f == hardwareFormat);
        bgraOffered = bgraOffered || *f == AV_PIX_FMT_BGRA;
        yuv420pOffered = yuv420pOffered || *f == AV_PIX_FMT_YUV420P;
    }
    // The order of these tests is the preference, not the order of FFmpeg's list: an offer of
    // YUV420P, then BGRA gives BGRA when no hardware format matches.
    if (hardwareOffered)
        return hardwareFormat;
    if (bgraOffered)
        return AV_PIX_FMT_BGRA;
    if (yuv420pOffered)
        return AV_PIX_FMT_YUV420P;
    return avcodec_default_get_format(context, formats);
}

} // namespace ffmpeg_toolkit
