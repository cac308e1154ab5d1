/*
 * Decodes VP9 frames layer by layer with libvpx and delivers the picture of the highest usable
 * layer as an image of the source size. decodeFrame() feeds the layers, queues the frame's
 * metadata and pairs the resulting picture with an entry from that queue. Pictures of lower layers
 * are copied, since libvpx owns the decoded planes and may reuse them on the next decode. A null
 * context marks the decoder as unusable.
 */
#include "video_stream_kit/impl/VpxDecoder.h"

#include <QDebug>
#include <QElapsedTimer>

#include <libyuv/convert_argb.h>
#include <vpx/vp8dx.h>

#include <cstring>

namespace video_stream_kit_impl {

namespace {

QImage i420ToImage(const uint8_t *y, int yStride, const uint8_t *u, int uStride, const uint8_t *v, int vStride,
                   int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // QImage is null for an empty size or a failed allocation; the conversion is then skipped and
    // the null image returned.
    if (!image.isNull())
        libyuv::I420ToARGB(y, yStride, u, uStride, v, vStride, image.bits(), int(image.bytesPerLine()), width,
                           height);
    return image;
}

QImage toImage(const vpx_image_t *picture, const QSize &fallbackSize)
{
    // Another pixel format yields a black picture of the expected size, so the caller still gets a
    // frame.
    if (picture->fmt != VPX_IMG_FMT_I420) {
        qCritical() << "Unsupported decoded image format:" << int(picture->fmt);
        QImage black(fallbackSize, QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }
    return i420ToImage(picture->planes[VPX_PLANE_Y], picture->stride[VPX_PLANE_Y], picture->planes[VPX_PLANE_U],
                       picture->stride[VPX_PLANE_U], picture->planes[VPX_PLANE_V], picture->stride[VPX_PLANE_V],
                       int(picture->d_w), int(picture->d_h));
}

} // namespace

void VpxDecoder::I420Copy::assign(const vpx_image_t *picture)
{
    if (picture->fmt != VPX_IMG_FMT_I420) {
        qCritical() << "Unsupported decoded image format:" << int(picture->fmt);
        // Zero dimensions mark the copy as empty, and toImage() then returns a null image.
        width = 0;
        height = 0;
        return;
    }
    width = int(picture->d_w);
    height = int(picture->d_h);
    // I420 halves chroma in both directions and rounds up, so a picture 5 pixels wide has 3 chroma
    // samples per row.
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    // Copies row by row to drop the decoder's stride padding. The packed planes let toImage() use
    // the plain row width as stride.
    const auto copyPlane = [](QByteArray &target, const uint8_t *source, int stride, int rowBytes, int rows) {
        target.resize(qsizetype(rowBytes) * rows);
        for (int r = 0; r < rows; ++r)
            std::memcpy(target.data() + qsizetype(r) * rowBytes, source + qsizetype(r) * stride, size_t(rowBytes));
    };
    copyPlane(y, picture->planes[VPX_PLANE_Y], picture->stride[VPX_PLANE_Y], width, height);
    copyPlane(u, picture->planes[VPX_PLANE_U], picture->stride[VPX_PLANE_U], chromaWidth, chromaHeight);
    copyPlane(v, picture->planes[VPX_PLANE_V], picture->stride[VPX_PLANE_V], chromaWidth, chromaHeight);
}

QImage VpxDecoder::I420Copy::toImage() const
{
    if (width <= 0 || height <= 0)
        return {};
    const int chromaWidth = (width + 1) / 2;
    return i420ToImage(reinterpret_cast<const uint8_t *>(y.constData()), width,
                       reinterpret_cast<const uint8_t *>(u.constData()), chromaWidth,
                       reinterpret_cast<const uint8_t *>(v.constData()), chromaWidth, width, height);
}

// A failed init leaves m_context null, which isValid() and decodeFrame() check.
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
    // One thread and no preset size; the decoder takes the dimensions from the stream.
    vpx_codec_dec_cfg_t config{1, 0, 0};
    // Masking with the reported capabilities passes the bit on only if the decoder lists it.
    const vpx_codec_flags_t flags = vpx_codec_get_caps(vpx_codec_vp9_dx()) & 0x20000;
    if (vpx_codec_dec_init(m_context, vpx_codec_vp9_dx(), &config, flags) != VPX_CODEC_OK) {
        qCritical().noquote() << "Failed to init VPX decoder:" << codecErrorMsg();
        // Freed only after the message above has been read from it.
        delete m_context;
        m_context = nullptr;
        return false;
    }
    vpx_codec_control(m_context, VP9_DECODE_SVC_SPATIAL_LAYER, 3);
    return true;
}

// Also resets the queue and statistics, and can be called again because the context pointer is
// nulled.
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

// Returns Failure for unusable input or a failed base layer, NoOutput when no frame results, and
// Success otherwise. Metadata is queued only after the layer loop, so these failures leave no
// entry behind.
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
    // A layer that fails leaves the picture of the layers below it: the lower layers'
    // pictures are kept (they are small) until a higher one decodes.
    I420Copy lowerPicture;
    const vpx_image_t *topPicture = nullptr;
    bool anyPicture = false;
    for (qsizetype i = 0; i < frame.layers.size(); ++i) {
        const QByteArray &data = frame.layers.at(i).data;
        if (vpx_codec_decode(m_context, reinterpret_cast<const uint8_t *>(data.constData()), unsigned(data.size()),
                             nullptr, 1)
            != VPX_CODEC_OK) {
            qCritical().noquote() << "Failed to decode frame layer data:" << codecErrorMsg();
            // Higher layers build on the base, so without it the frame is lost. A later failure
            // only ends the loop and keeps what was decoded below.
            if (i == 0)
                return Failure;
            break;
        }
        vpx_codec_iter_t iterator = nullptr;
        const vpx_image_t *picture = nullptr;
        // Drains all pictures of this decode call and keeps the last.
        while (const vpx_image_t *next = vpx_codec_get_frame(m_context, &iterator))
            picture = next;
        if (picture == nullptr)
            continue;
        anyPicture = true;
        // With three layers, the pictures at indexes 0 and 1 are copied and the one at 2 is used
        // in place, as no decode call follows it. If index 2 fails, topPicture is null and the
        // copy from index 1 is shown.
        if (i + 1 < frame.layers.size()) {
            lowerPicture.assign(picture);
            topPicture = nullptr;
        } else {
            topPicture = picture;
        }
    }
    m_queue.enqueue(InnerCodecQueueData(frame));

    if (anyPicture) {
        ++m_framesDecoded;
        // Size, sequence number and user data come from the queued entry, not directly from the
        // current frame.
        const InnerCodecQueueData entry = m_queue.dequeueFirst();
        if (entry.sequenceNumber != 0) {
            QImage image = topPicture != nullptr ? toImage(topPicture, entry.frameSize) : lowerPicture.toImage();
            // If only a 320x180 base of a 1280x720 source decoded, it is stretched to 1280x720
            // here.
            if (image.size() != entry.frameSize)
                image = image.scaled(entry.frameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            VideoFrame decoded(entry.sequenceNumber, image);
            decoded.userData = entry.userData;
            out->append(decoded);
        }
    }

    const double elapsed = double(timer.nsecsElapsed());
    // The first sample seeds the average and later ones weigh 1%: an average of 10 ms followed by
    // a 20 ms decode gives 10.1 ms.
    m_decodeTimeAverageNs = m_decodeTimeAverageNs == 0 ? elapsed : 0.01 * elapsed + 0.99 * m_decodeTimeAverageNs;
    if (m_framesDecoded % 100 == 0)
        qDebug().noquote() << QStringLiteral("VPX decoder statistics: {\n    frames decoded: %1\n    EMA decode time: "
                                             "%2 ms\n}")
                                  .arg(m_framesDecoded)
                                  .arg(m_decodeTimeAverageNs * 1e-6);
    return out->isEmpty() ? NoOutput : Success;
}

} // namespace video_stream_kit_impl
