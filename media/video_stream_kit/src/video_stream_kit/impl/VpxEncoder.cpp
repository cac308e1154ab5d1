/*
 * Encodes images to VP9 with libvpx, as one layer or several. configure() builds the context
 * through the configurator; encodeFrame() converts the image to I420, encodes it and matches the
 * output to its source by the sequence number passed as timestamp. Output can arrive by callback
 * during the encode call, gathered in m_encodedFrames, or as packets read afterwards. Both routes
 * take the source's metadata from m_queue, and output without a matching entry is dropped.
 */
#include "video_stream_kit/impl/VpxEncoder.h"

#include <QDebug>

#include <libyuv/convert.h>
#include <vpx/vp8cx.h>

#include <cstring>

namespace video_stream_kit_impl {

namespace {

using ToI420 = int (*)(const uint8_t *, int, uint8_t *, int, uint8_t *, int, uint8_t *, int, int, int);

// Pairs a libyuv function with the pixel size needed to compute its row length; a null function
// means the format has no direct reader.
struct Converter
{
    ToI420 convert;
    int bytesPerPixel;
};

// The libyuv reader of the image's byte order; other formats go through ARGB32.
Converter converterFor(QImage::Format format)
{
    switch (format) {
    // libyuv names its formats by the little-endian word, so its ARGB is B, G, R, A in memory, as
    // in these QImage formats.
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return {libyuv::ARGBToI420, 4};
    // libyuv's RAW is R, G, B in memory, while its RGB24 is B, G, R, hence the pairing with BGR888
    // further down.
    case QImage::Format_RGB888:
        return {libyuv::RAWToI420, 3};
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return {libyuv::ABGRToI420, 4};
    case QImage::Format_BGR888:
        return {libyuv::RGB24ToI420, 3};
    default:
        return {nullptr, 0};
    }
}

// Expects a non-negative value and a positive multiple: 1440 to a multiple of 64 gives 1503 / 64 =
// 23, then 1472.
int roundUp(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}

} // namespace

VpxEncoder::VpxEncoder()
    : m_configurator(std::make_unique<VpxEncoderConfigurator>())
{
}

VpxEncoder::~VpxEncoder()
{
    cleanup();
}

// Reports the settings the encoder accepted, or a default config when there is no encoder.
VideoFramesEncoderConfig VpxEncoder::config() const
{
    return isValid() ? m_configurator->appliedConfig() : VideoFramesEncoderConfig();
}

void VpxEncoder::cleanup()
{
    m_queue.clear();
    if (m_context != nullptr) {
        // A zeroed context has no iface until vpx_codec_enc_init() sets it up, and until then
        // there is nothing for libvpx to destroy.
        if (m_context->iface != nullptr)
            vpx_codec_destroy(m_context);
        delete m_context;
        m_context = nullptr;
    }
    if (m_image != nullptr) {
        vpx_img_free(m_image);
        m_image = nullptr;
    }
}

QString VpxEncoder::codecErrorMsg() const
{
    // Before the context is set up it holds no error of its own, so the text comes from the
    // configurator's last status.
    if (m_context == nullptr || m_context->iface == nullptr)
        return QString::fromUtf8(vpx_codec_err_to_string(m_configurator->status()));
    QString text = QString::fromUtf8(vpx_codec_error(m_context));
    if (const char *detail = vpx_codec_error_detail(m_context))
        text += QStringLiteral(": ") + QString::fromUtf8(detail);
    return text;
}

bool VpxEncoder::configure(const VideoFramesEncoderConfig &config)
{
    // An unchanged config keeps the running encoder and its reference frames. A different one
    // rebuilds everything, which also discards queued metadata.
    if (isValid() && this->config() == config)
        return true;
    cleanup();
    if (config.m_frameSize.width() <= 0 || config.m_frameSize.height() <= 0) {
        qCritical() << "Invalid frame size " << config.m_frameSize;
        return false;
    }
    if (!initContextWithConfig(config)) {
        // The message is built before cleanup() deletes the context it may come from.
        qCritical().noquote() << "Failed to init vpx encoder:" << codecErrorMsg();
        cleanup();
        return false;
    }
    return true;
}

bool VpxEncoder::initContextWithConfig(const VideoFramesEncoderConfig &config)
{
    m_context = new vpx_codec_ctx_t;
    // The null iface left by zeroing tells configureEncoder() to initialize the context rather
    // than update it.
    std::memset(m_context, 0, sizeof(*m_context));
    if (!updateContextConfig(config))
        return false;
    // The object pointer travels with the callback so that the static function can get back to
    // this instance.
    vpx_codec_priv_output_cx_pkt_cb_pair_t callback{&VpxEncoder::encoderCallback, this};
    return vpx_codec_control(m_context, VP9E_REGISTER_CX_CALLBACK, &callback) == VPX_CODEC_OK;
}

bool VpxEncoder::updateContextConfig(const VideoFramesEncoderConfig &config)
{
    if (!m_configurator->setConfig(config)) {
        qCritical() << "Failed to set configurator config";
        return false;
    }
    if (!m_configurator->configureEncoder(m_context)) {
        qCritical().noquote() << "Failed to update encoder configuration:" << codecErrorMsg();
        return false;
    }
    return true;
}

// Fills m_image with the frame as I420 at the configured size; returns false if the image or the
// buffer cannot be produced.
bool VpxEncoder::initVpxImage(const VideoFrame &frame)
{
    QImage image = frame.frameImage;
    Converter converter = converterFor(image.format());
    if (converter.convert == nullptr) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        converter = converterFor(QImage::Format_ARGB32);
    }
    const QSize target = m_configurator->appliedConfig().m_frameSize;
    // The encoder was configured for one fixed size, so a frame of another size is stretched to it
    // without keeping its aspect ratio.
    if (image.size() != target)
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        return false;

    // Rows are padded to 64 bytes and the height to an even count. An image of 360x271 at 4 bytes
    // per pixel has 1440-byte rows, so it is copied into 272 rows of 1472 bytes.
    const int stride = roundUp(converter.bytesPerPixel * image.width(), 64);
    const int evenHeight = roundUp(image.height(), 2);
    const uchar *pixels = image.constBits();
    int pixelStride = int(image.bytesPerLine());
    // Declared outside the branch because pixels may point into it until the conversion is done.
    QByteArray copy;
    if (pixelStride != stride || image.height() != evenHeight) {
        copy = QByteArray(qsizetype(stride) * evenHeight, '\0');
        const int rowBytes = image.width() * converter.bytesPerPixel;
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(copy.data() + qsizetype(y) * stride, image.constScanLine(y), size_t(rowBytes));
        pixels = reinterpret_cast<const uchar *>(copy.constData());
        pixelStride = stride;
    }

    // The I420 buffer is reused from frame to frame and replaced only when the target size
    // changes.
    if (m_image != nullptr && (int(m_image->d_w) != target.width() || int(m_image->d_h) != target.height())) {
        vpx_img_free(m_image);
        m_image = nullptr;
    }
    if (m_image == nullptr) {
        m_image = vpx_img_alloc(nullptr, VPX_IMG_FMT_I420, unsigned(target.width()), unsigned(target.height()), 64);
        if (m_image == nullptr)
            return false;
    }
    converter.convert(pixels, pixelStride, m_image->planes[VPX_PLANE_Y], m_image->stride[VPX_PLANE_Y],
                      m_image->planes[VPX_PLANE_U], m_image->stride[VPX_PLANE_U], m_image->planes[VPX_PLANE_V],
                      m_image->stride[VPX_PLANE_V], target.width(), target.height());
    vpx_img_set_rect(m_image, 0, 0, unsigned(target.width()), unsigned(target.height()));
    // These tags describe what the libyuv conversion produces, BT.601 in limited range, and agree
    // with the color controls set by the configurator.
    m_image->cs = VPX_CS_BT_601;
    m_image->range = VPX_CR_STUDIO_RANGE;
    return true;
}

VideoFramesEncoder::EncoderResult VpxEncoder::encodeFrame(const VideoFrame &frame, QList<EncodedVideoFrame> *out)
{
    out->clear();
    // The callback appends to this list during the encode call, so leftovers must be gone first.
    m_encodedFrames.clear();
    if (!frame.isValid()) {
        qCritical() << "VideoFrame is invalid";
        return Failure;
    }
    if (!isValid()) {
        qCritical() << "Encoder is invalid";
        return Failure;
    }
    m_statistics.encodeBegin();
    if (!initVpxImage(frame)) {
        qCritical() << "Failed to init vpx yuv image";
        return Failure;
    }
    // The sequence number serves as timestamp and comes back with each packet. The timebase is the
    // inverse of the frame rate, so a duration of 1 is one frame.
    const vpx_codec_err_t status =
        vpx_codec_encode(m_context, m_image, vpx_codec_pts_t(frame.sequenceNumber), 1, m_encodeFlags, VPX_DL_REALTIME);
    m_statistics.encodeFinish();
    if (status != VPX_CODEC_OK) {
        // The flags stay, so a requested key frame is tried again with the next frame.
        qCritical().noquote() << "Failed to encode frame: " + codecErrorMsg();
        m_encodedFrames.clear();
        return Failure;
    }
    // Queued only after success, so a failed frame leaves no entry. Callback output is therefore
    // held in m_encodedFrames and matched below, once the entry exists.
    m_queue.enqueue(InnerCodecQueueData(frame));
    m_encodeFlags = 0;

    const auto emitFrame = [this, out](quint32 sequenceNumber, const QList<EncodedVideoFrameSVCLayer> &layers,
                                       bool isKeyFrame) {
        const InnerCodecQueueData entry = m_queue.dequeue(sequenceNumber);
        // A zero sequence number means no source frame to attribute the output to.
        if (entry.sequenceNumber == 0)
            return;
        EncodedVideoFrame encoded(VideoCodecType::VP9, entry.sequenceNumber, entry.frameSize, layers, isKeyFrame);
        encoded.userData = entry.userData;
        out->append(encoded);
    };
    for (const EncodedFrameData &data : std::as_const(m_encodedFrames))
        emitFrame(data.sequenceNumber, data.layers, data.isKeyFrame);
    m_encodedFrames.clear();

    vpx_codec_iter_t iterator = nullptr;
    // Reads the packets that libvpx kept for polling; each one becomes a frame with a single layer
    // at the full target bitrate.
    while (const vpx_codec_cx_pkt_t *packet = vpx_codec_get_cx_data(m_context, &iterator)) {
        if (packet->kind != VPX_CODEC_CX_FRAME_PKT)
            continue;
        const EncodedVideoFrameSVCLayer layer(
            QSize(int(packet->data.frame.width[0]), int(packet->data.frame.height[0])),
            m_configurator->encoderConfig().rc_target_bitrate,
            QByteArray(static_cast<const char *>(packet->data.frame.buf), qsizetype(packet->data.frame.sz)));
        emitFrame(quint32(packet->data.frame.pts), {layer}, (packet->data.frame.flags & VPX_FRAME_IS_KEY) != 0);
    }

    m_statistics.onFramesEncoded(*out);
    return out->isEmpty() ? NoOutput : Success;
}

void VpxEncoder::encoderCallback(vpx_codec_cx_pkt_t *packet, void *userData)
{
    if (packet->kind == VPX_CODEC_CX_FRAME_PKT)
        static_cast<VpxEncoder *>(userData)->onSvcLayerEncoded(packet);
}

void VpxEncoder::onSvcLayerEncoded(const vpx_codec_cx_pkt_t *packet)
{
    const quint32 sequenceNumber = quint32(packet->data.frame.pts);
    // Consecutive packets with the same timestamp are layers of one picture and share an entry; a
    // new timestamp opens the next.
    if (m_encodedFrames.isEmpty() || m_encodedFrames.last().sequenceNumber != sequenceNumber)
        m_encodedFrames.append(EncodedFrameData{sequenceNumber, false, 0, {}});
    int index = 0;
    // Finds the highest spatial layer encoded in this packet. With flags 1, 1, 1, 0, 0 the search
    // from 4 down stops at 2; if none above the base is set, index stays 0.
    for (int i = 4; i >= 1; --i) {
        if (packet->data.frame.spatial_layer_encoded[i] != 0) {
            index = i;
            break;
        }
    }
    // The bytes are copied because the packet buffer belongs to libvpx.
    const EncodedVideoFrameSVCLayer layer(
        QSize(int(packet->data.frame.width[index]), int(packet->data.frame.height[index])),
        m_configurator->encoderConfig().ss_target_bitrate[index],
        QByteArray(static_cast<const char *>(packet->data.frame.buf), qsizetype(packet->data.frame.sz)));
    EncodedFrameData &data = m_encodedFrames.last();
    data.sequenceNumber = sequenceNumber;
    data.isKeyFrame = (packet->data.frame.flags & VPX_FRAME_IS_KEY) != 0;
    data.byteCount += layer.data.size();
    data.layers.append(layer);
}

} // namespace video_stream_kit_impl
