/*
 * Turns RGB pictures into H.264, HEVC or VP9 packets through libavcodec. configure opens a context
 * whose sides are multiples of 16; encodeFrame then shrinks a picture that is too big, pads it to
 * the context size, converts it to YUV 4:2:0, sends it and drains the packets that are ready. The
 * codec may return a packet in a later call than its frame, so m_queue keeps each accepted frame's
 * size and user data until the packet with the same number appears. encodeFrame fails until
 * configure has succeeded.
 */
#include "video_stream_kit/impl/FFMPEGEncoder.h"

#include "AVDictionaryPtr.h"
#include "AVError.h"
#include "AVFramePtr.h"
#include "AVPacketPtr.h"

#include <QDebug>

#include <libyuv/convert.h>

#include <cstring>
#include <limits>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace video_stream_kit_impl {

using namespace ffmpeg_toolkit;

namespace {

// The RGB32 picture as planar YUV 4:2:0, converted in one pass.
AVFramePtr toYuv420p(const QImage &picture)
{
    AVFramePtr frame(picture.width(), picture.height(), AV_PIX_FMT_YUV420P);
    if (!frame || frame->data[0] == nullptr || picture.format() != QImage::Format_RGB32)
        return AVFramePtr(picture).toFormat(AV_PIX_FMT_YUV420P);
    // On a little-endian machine QImage's RGB32 lies in memory as B, G, R, X, which is the layout
    // libyuv calls ARGB.
    if (libyuv::ARGBToI420(picture.constBits(), int(picture.bytesPerLine()), frame->data[0], frame->linesize[0],
                           frame->data[1], frame->linesize[1], frame->data[2], frame->linesize[2], picture.width(),
                           picture.height())
        != 0)
        return AVFramePtr(picture).toFormat(AV_PIX_FMT_YUV420P);
    return frame;
}

} // namespace

int ffmpegCodecIdOf(VideoCodecType codecType)
{
    switch (codecType) {
    case VideoCodecType::FFMPEG_H264:
        return AV_CODEC_ID_H264;
    case VideoCodecType::FFMPEG_HEVC:
        return AV_CODEC_ID_HEVC;
    case VideoCodecType::FFMPEG_VP9:
        return AV_CODEC_ID_VP9;
    default:
        return AV_CODEC_ID_NONE;
    }
}

FFMPEGEncoder::FFMPEGEncoder() = default;

FFMPEGEncoder::~FFMPEGEncoder()
{
    // m_device is declared after m_context and would be destroyed first, yet the context's opaque
    // field can point at it; reset drops the context before the device.
    reset();
}

bool FFMPEGEncoder::isValid() const
{
    return m_context && m_context->isOpened();
}

void FFMPEGEncoder::reset()
{
    m_queue.clear();
    m_codec = nullptr;
    m_context.reset();
    m_device = AVHWDeviceContextPtr();
}

QSize FFMPEGEncoder::contextSize(const QSize &frameSize)
{
    // The integer division rounds up: 1080 gives 1095 / 16 = 68, so 1088, while 1920 stays 1920.
    return QSize((frameSize.width() + 15) / 16 * 16, (frameSize.height() + 15) / 16 * 16);
}

QSize FFMPEGEncoder::fittedImageSize(const QSize &imageSize, const QSize &contextSize)
{
    if (imageSize.width() <= contextSize.width() && imageSize.height() <= contextSize.height())
        return imageSize;
    // 1920x1200 in a 1920x1088 context becomes 1740x1088. An image that already fits is returned
    // above and is not enlarged.
    return imageSize.scaled(contextSize, Qt::KeepAspectRatio);
}

QImage FFMPEGEncoder::contextPicture(const QImage &image, const QSize &contextSize)
{
    const QImage source = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (source.size() == contextSize || source.isNull())
        return source;
    // A QImage made this way has uninitialised pixels, so the loop has to write each one.
    QImage picture(contextSize, QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    const int width = std::min(source.width(), contextSize.width());
    const int height = std::min(source.height(), contextSize.height());
    for (int y = 0; y < contextSize.height(); ++y) {
        // Rows past the image repeat its last one: with 1080 rows in a 1088-row picture, rows 1080
        // to 1087 are copies of row 1079.
        const auto *from = reinterpret_cast<const QRgb *>(source.constScanLine(std::min(y, height - 1)));
        auto *to = reinterpret_cast<QRgb *>(picture.scanLine(y));
        std::memcpy(to, from, size_t(width) * sizeof(QRgb));
        std::fill(to + width, to + contextSize.width(), from[width - 1]);
    }
    return picture;
}

bool FFMPEGEncoder::configure(const VideoFramesEncoderConfig &config)
{
    // An equal configuration keeps the open context and the frames pending in it. The isValid test
    // lets the same configuration be tried again after a failed attempt.
    if (config == m_config && isValid())
        return true;
    reset();
    m_config = config;
    const int codecId = ffmpegCodecIdOf(config.m_codecType);
    if (codecId == AV_CODEC_ID_NONE) {
        qCritical() << "Unknown codec type:" << config.m_codecType;
        return false;
    }
    m_codec = avcodec_find_encoder(AVCodecID(codecId));
    if (m_codec == nullptr) {
        qCritical().noquote() << "FFMPEG" << config.m_codecType.toString() << "encoder not found";
        return false;
    }
    m_context = std::make_unique<AVCodecContextPtr>(m_codec);
    m_device = AVHWDeviceContextPtr(m_codec);
    AVCodecContext *context = m_context->get();
    if (context == nullptr)
        return false;

    const QSize size = contextSize(config.m_frameSize);
    // The target is in kilobits per second and FFmpeg wants bits. Widening first keeps 3000000 *
    // 1000 from overflowing 32 bits.
    context->bit_rate = qint64(config.m_targetBitrate) * 1000;
    context->flags = AV_CODEC_FLAG_LOW_DELAY;
    context->width = size.width();
    context->height = size.height();
    // The time base is the inverse of the rate, one tick per frame: 30000/1000 gives 1000/30000.
    // That fits the sequence numbers used as pts.
    context->time_base = AVRational{config.m_frameRate.m_den, config.m_frameRate.m_num};
    if (config.m_keyFrameDistance == VideoFramesEncoderConfig::NoKeyFrameDistance) {
        // No periodic key frames: a group longer than any stream, key frames on request.
        context->gop_size = 1 << 30;
    } else if (config.m_keyFrameDistance == 0) {
        context->gop_size = 1;
    } else {
        context->gop_size = int(std::min<quint32>(config.m_keyFrameDistance, std::numeric_limits<int>::max()));
    }
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    // Without B-frames, packets come out in the order the frames went in. InnerCodecQueue::dequeue
    // depends on that, because it discards entries older than the one asked for.
    context->max_b_frames = 0;
    context->rc_buffer_size = 0;
    context->debug = 0;
    context->thread_count = 4;
    context->thread_type = FF_THREAD_FRAME;
    if (m_device.deviceReference() != nullptr) {
        context->opaque = &m_device;
        context->hw_device_ctx = av_buffer_ref(m_device.deviceReference());
    }

    AVDictionaryPtr options;
    // VP9 has its own option names; the default case serves H.264, the one codec id left. Each
    // branch favours speed and prompt output over compression.
    switch (m_codec->id) {
    case AV_CODEC_ID_VP9:
        options.insert("deadline", "realtime");
        if (config.m_tuneForScreenSharing)
            options.insert("tune-content", "screen");
        options.insert("cpu-used", 8);
        options.insert("lag-in-frames", 0);
        options.insert("crf", 24);
        break;
    case AV_CODEC_ID_HEVC:
        options.insert("preset", "veryfast");
        options.insert("tune", "zerolatency");
        break;
    default:
        options.insert("preset", "ultrafast");
        options.insert("tune", "zerolatency");
        break;
    }
    return m_context->open(options);
}

VideoFramesEncoder::EncoderResult FFMPEGEncoder::encodeFrame(const VideoFrame &frame, QList<EncodedVideoFrame> *out)
{
    out->clear();
    if (!frame.isValid() || !isValid())
        return Failure;
    m_statistics.encodeBegin();

    AVCodecContext *context = m_context->get();
    const QSize size(context->width, context->height);
    QImage image = frame.frameImage;
    const QSize fitted = fittedImageSize(image.size(), size);
    if (fitted != image.size())
        image = image.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    AVFramePtr yuv = toYuv420p(contextPicture(image, size));
    if (!yuv)
        return Failure;
    yuv->pts = frame.sequenceNumber;
    if (m_isKeyFrameRequested) {
        yuv->key_frame = 1;
        yuv->pict_type = AV_PICTURE_TYPE_I;
    }
    const int sent = avcodec_send_frame(context, yuv.get());
    if (sent < 0) {
        qCritical().noquote() << "Failed to send frame to encoder:" << AVError::errorMessage(sent);
        return Failure;
    }
    m_statistics.encodeFinish();
    // Cleared after the codec has taken the frame, so a failed send leaves the request standing
    // for the next one.
    m_isKeyFrameRequested = false;
    m_queue.enqueue(InnerCodecQueueData(frame));

    while (true) {
        AVPacketPtr packet;
        const int received = avcodec_receive_packet(context, packet.get());
        if (received == AVERROR(EAGAIN))
            break;
        if (received < 0) {
            qCritical().noquote() << "Failed to receive packet from encoder:" << AVError::errorMessage(received);
            break;
        }
        // The entry holds the size of the picture as given, before shrinking and padding. If
        // nothing matches this pts, the size is -1x-1 and the user data is empty.
        const InnerCodecQueueData entry = m_queue.dequeue(quint32(packet->pts));
        const EncodedVideoFrameSVCLayer layer(entry.frameSize, m_config.m_targetBitrate, packet.toArgs().data());
        EncodedVideoFrame encoded(m_config.m_codecType, quint32(packet->pts), entry.frameSize, {layer},
                                  (packet->flags & AV_PKT_FLAG_KEY) != 0);
        encoded.userData = entry.userData;
        out->append(encoded);
    }
    m_statistics.onFramesEncoded(*out);
    return out->isEmpty() ? NoOutput : Success;
}

} // namespace video_stream_kit_impl
