/*
 * Opens a hardware device for a video codec and keeps the counted reference, a typed view of the
 * device and the surface pixel format together. The constructor sets these three only after the
 * device was created, so a holder is either complete or empty. Moves swap all three, and the
 * destructor drops the reference.
 */
#include "AVHWDeviceContextPtr.h"

#include "AVError.h"

#include <QDebug>

#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
}

namespace ffmpeg_toolkit {

AVHWDeviceContextPtr::AVHWDeviceContextPtr(const AVCodec *codec)
{
    if (!codec || codec->type != AVMEDIA_TYPE_VIDEO)
        return;
    // Passing NONE starts the iteration, so this yields the first type in FFmpeg's list; later
    // types are not tried if this one fails.
    const AVHWDeviceType type = av_hwdevice_iterate_types(AV_HWDEVICE_TYPE_NONE);
    if (type == AV_HWDEVICE_TYPE_NONE) {
        qDebug() << "Hardware acceleration not supported.";
        return;
    }
    const AVCodecHWConfig *config = nullptr;
    for (int i = 0;; ++i) {
        const AVCodecHWConfig *candidate = avcodec_get_hw_config(codec, i);
        if (!candidate)
            break;
        // The codec must support this device type through a device context, since that is the kind
        // of handle created below.
        if (candidate->device_type == type && (candidate->methods & AV_CODEC_HW_CONFIG_METHOD_HW_DEVICE_CTX)) {
            config = candidate;
            break;
        }
    }
    if (!config) {
        qDebug().noquote() << QStringLiteral("Video codec doesn't support HW type: ")
                                  + QString::fromUtf8(av_hwdevice_get_type_name(type));
        return;
    }
    const int result = av_hwdevice_ctx_create(&m_deviceReference, type, nullptr, nullptr, 0);
    if (result < 0) {
        qCritical() << "Can't initialize AVHardwareAccelerationContext:" << AVError::errorMessage(result);
        m_deviceReference = nullptr;
        return;
    }
    m_pixelFormat = config->pix_fmt;
    // This pointer borrows from the reference's buffer and is valid only while that reference is
    // held.
    m_deviceContext = reinterpret_cast<AVHWDeviceContext *>(m_deviceReference->data);
}

AVHWDeviceContextPtr::AVHWDeviceContextPtr(AVHWDeviceContextPtr &&other) noexcept
{
    swap(other);
}

AVHWDeviceContextPtr &AVHWDeviceContextPtr::operator=(AVHWDeviceContextPtr &&other) noexcept
{
    // The previous device passes to other and is released with it.
    swap(other);
    return *this;
}

AVHWDeviceContextPtr::~AVHWDeviceContextPtr()
{
    if (m_deviceReference)
        av_buffer_unref(&m_deviceReference);
}

void AVHWDeviceContextPtr::swap(AVHWDeviceContextPtr &other) noexcept
{
    std::swap(m_deviceReference, other.m_deviceReference);
    std::swap(m_deviceContext, other.m_deviceContext);
    std::swap(m_pixelFormat, other.m_pixelFormat);
}

} // namespace ffmpeg_toolkit
