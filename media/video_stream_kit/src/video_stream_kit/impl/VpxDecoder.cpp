#include "video_stream_kit/impl/VpxDecoder.h"

#include <QDebug>
#include <QElapsedTimer>

#include <libyuv/convert_argb.h>
#include <vpx/vp8dx.h>

#include <cstring>

namespace video_stream_kit_impl {

VpxDecoder::VpxDecoder()
{
    if (!init())
        qCritical() << "Failed to init VPX decoder";
}

VpxDecoder::~VpxDecoder()
{
    cleanup();
}

bool VpxDecoder::init()
{
    m_context = new vpx_codec_ctx_t;
    std::memset(m_context, 0, sizeof(*m_context));
    vpx_codec_dec_cfg_t config{1, 0, 0};
    const vpx_codec_flags_t flags = vpx_codec_get_caps(vpx_codec_vp9_dx()) & 0x20000;
    if (vpx_codec_dec_init(m_context, vpx_codec_vp9_dx(), &config, flags) != VPX_CODEC_OK) {
        qCritical().noquote() << "Failed to init VPX decoder:" << codecErrorMsg();
        delete m_context;
        m_context = nullptr;
        return false;
    }
    vpx_codec_control(m_context, VP9_DECODE_SVC_SPATIAL_LAYER, 3);
    return true;
}

void VpxDecoder::cleanup()
{
    if (m_context != nullptr) {
        vpx_codec_destroy(m_context);
        delete m_context;
        m_context = nullptr;
    }
    m_queue.clear();
    m_framesDecoded = 0;
    m_decodeTimeAverageNs = 0;
}

QString VpxDecoder::codecErrorMsg() const
{
    if (m_context == nullptr)
        return QStringLiteral("no decoder");
    QString text = QString::fromUtf8(vpx_codec_error(m_context));
    if (const char *detail = vpx_codec_error_detail(m_context))
        text += QStringLiteral(": ") + QString::fromUtf8(detail);
    return text;
}

VideoFramesDecoder::DecoderResult VpxDecoder::decodeFrame(const EncodedVideoFrame &frame, QList<VideoFrame> *out)
{
    out->clear();
    if (m_context == nullptr) {
        qCritical() << "Decoder is NULL";
        return Failure;
    }
    if (!frame.isValid() || !hasAcceptableSizes(frame))
        return Failure;

    QElapsedTimer timer;
    timer.start();
    for (qsizetype i = 0; i < frame.layers.size(); ++i) {
        const QByteArray &data = frame.layers.at(i).data;
        if (vpx_codec_decode(m_context, reinterpret_cast<const uint8_t *>(data.constData()), unsigned(data.size()),
                             nullptr, 1)
            != VPX_CODEC_OK) {
            qCritical().noquote() << "Failed to decode frame layer data:" << codecErrorMsg();
            if (i == 0)
                return Failure;
            break;
        }
    }
    m_queue.enqueue(InnerCodecQueueData(frame));

    vpx_codec_iter_t iterator = nullptr;
    while (const vpx_image_t *picture = vpx_codec_get_frame(m_context, &iterator)) {
        ++m_framesDecoded;
        const InnerCodecQueueData entry = m_queue.dequeueFirst();
        if (entry.sequenceNumber == 0)
            continue;
        QImage image;
        if (picture->fmt == VPX_IMG_FMT_I420) {
            image = QImage(int(picture->d_w), int(picture->d_h), QImage::Format_ARGB32);
            if (!image.isNull())
                libyuv::I420ToARGB(picture->planes[VPX_PLANE_Y], picture->stride[VPX_PLANE_Y],
                                   picture->planes[VPX_PLANE_U], picture->stride[VPX_PLANE_U],
                                   picture->planes[VPX_PLANE_V], picture->stride[VPX_PLANE_V], image.bits(),
                                   int(image.bytesPerLine()), image.width(), image.height());
        } else {
            qCritical() << "Unsupported decoded image format:" << int(picture->fmt);
            image = QImage(entry.frameSize, QImage::Format_RGB32);
            image.fill(Qt::black);
        }
        if (image.size() != entry.frameSize)
            image = image.scaled(entry.frameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        VideoFrame decoded(entry.sequenceNumber, image);
        decoded.userData = entry.userData;
        out->append(decoded);
    }

    const double elapsed = double(timer.nsecsElapsed());
    m_decodeTimeAverageNs = m_decodeTimeAverageNs == 0 ? elapsed : 0.01 * elapsed + 0.99 * m_decodeTimeAverageNs;
    if (m_framesDecoded % 100 == 0)
        qDebug().noquote() << QStringLiteral("VPX decoder statistics: {\n    frames decoded: %1\n    EMA decode time: "
                                             "%2 ms\n}")
                                  .arg(m_framesDecoded)
                                  .arg(m_decodeTimeAverageNs * 1e-6);
    return out->isEmpty() ? NoOutput : Success;
}

} // namespace video_stream_kit_impl
