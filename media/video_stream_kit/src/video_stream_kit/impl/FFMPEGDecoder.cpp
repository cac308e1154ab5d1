/*
 * Decodes encoded frames to images through FFmpeg, on a hardware device when one is available. The
 * constructor opens the codec, and a failure there shows only through isValid. Each decodeFrame
 * call sends one packet and collects whatever pictures are ready, which may belong to earlier
 * frames. A queue therefore remembers the sequence number, size and user data of the frames sent,
 * and the picture's pts finds the matching entry. Pictures in device memory are copied to main
 * memory before they become images.
 */
#include "video_stream_kit/impl/FFMPEGDecoder.h"

#include "video_stream_kit/impl/FFMPEGEncoder.h"

#include "AVDictionaryPtr.h"
#include "AVError.h"
#include "AVFramePtr.h"
#include "AVPacketPtr.h"
#include "serialization/ArgList.h"

#include <QDebug>

#include <libyuv/convert_argb.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/hwcontext.h>
}

namespace video_stream_kit_impl {

using namespace ffmpeg_toolkit;

namespace {

// Planar 4:2:0 pictures go straight into an ARGB32 image; others through the toolkit.
QImage toImage(const AVFramePtr &picture)
{
    // I420ToARGB returns 0 on success and writes B, G, R, A bytes, the little-endian layout of
    // Format_ARGB32. If the image cannot be allocated or the conversion fails, the toolkit path
    // below is used.
    const AVFrame *frame = picture.get();
    if (frame != nullptr && frame->data[0] != nullptr
        && (frame->format == AV_PIX_FMT_YUV420P || frame->format == AV_PIX_FMT_YUVJ420P)) {
        QImage image(frame->width, frame->height, QImage::Format_ARGB32);
        if (!image.isNull()
            && libyuv::I420ToARGB(frame->data[0], frame->linesize[0], frame->data[1], frame->linesize[1],
                                  frame->data[2], frame->linesize[2], image.bits(), int(image.bytesPerLine()),
                                  frame->width, frame->height)
                == 0)
            return image;
    }
    return picture.toImage();
}

// Brings a picture in device memory to main memory: BGRA (the byte order of the kit's
// format 25) or planar YUV when offered, else what FFmpeg picks.
AVFramePtr downloaded(const AVFramePtr &picture)
{
    AVPixelFormat *formats = nullptr;
    AVPixelFormat chosen = AV_PIX_FMT_NONE;
    bool relabel = false;
    if (av_hwframe_transfer_get_formats(picture->hw_frames_ctx, AV_HWFRAME_TRANSFER_DIRECTION_FROM, &formats, 0)
            >= 0
        && formats != nullptr) {
        bool bgra = false;
        bool yuv = false;
        // The list ends with AV_PIX_FMT_NONE. If both formats are offered, BGRA wins because it
        // needs no colour conversion.
        for (AVPixelFormat *f = formats; *f != AV_PIX_FMT_NONE; ++f) {
            bgra = bgra || *f == AV_PIX_FMT_BGRA;
            yuv = yuv || *f == AV_PIX_FMT_YUV420P;
        }
        chosen = bgra ? AV_PIX_FMT_BGRA : (yuv ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_NONE);
        relabel = bgra;
    }
    // FFmpeg allocated the list, so it is freed here; a null pointer is fine when the query
    // failed.
    av_freep(&formats);
    AVFramePtr target{AVFramePtr::Empty()};
    if (!target)
        return target;
    // AV_PIX_FMT_NONE leaves the choice of format to the transfer call.
    target->format = chosen;
    const int result = av_hwframe_transfer_data(target.get(), picture.get(), 0);
    if (result < 0) {
        qCritical().noquote() << "Cannot transfer frame from GPU memory:" << AVError::errorMessage(result);
        return AVFramePtr{AVFramePtr::Empty()};
    }
    // Changes only the label, not the bytes, and must follow the transfer, which needs the real
    // format. The picture then takes the toolkit path in toImage.
    if (relabel)
        target->format = AV_PIX_FMT_ARGB;
    return target;
}

} // namespace

FFMPEGDecoder::FFMPEGDecoder(VideoCodecType codecType)
    : m_codecType(codecType)
{
    init();
}

FFMPEGDecoder::~FFMPEGDecoder()
{
    // The codec context may hold a pointer to m_device in opaque, so it goes first, whatever the
    // order of the members.
    m_context.reset();
}

bool FFMPEGDecoder::isValid() const
{
    return m_context && m_context->isOpened();
}

// Every early return leaves the decoder without an opened context, so isValid stays false and
// decodeFrame returns Failure.
void FFMPEGDecoder::init()
{
    const int codecId = ffmpegCodecIdOf(m_codecType);
    if (codecId == AV_CODEC_ID_NONE) {
        qCritical() << "Unknown codec type:" << m_codecType;
        return;
    }
    m_codec = avcodec_find_decoder(AVCodecID(codecId));
    if (m_codec == nullptr) {
        qCritical().noquote() << "FFMPEG" << m_codecType.toString() << "decoder not found.";
        return;
    }
    m_context = std::make_unique<AVCodecContextPtr>(m_codec);
    m_device = AVHWDeviceContextPtr(m_codec);
    AVCodecContext *context = m_context->get();
    if (context == nullptr)
        return;
    context->flags = AV_CODEC_FLAG_LOW_DELAY;
    context->debug = 0;
    context->thread_count = 4;
    // Skipping the loop filter and the alpha plane saves time at some cost in picture quality.
    context->skip_loop_filter = AVDISCARD_ALL;
    context->skip_alpha = 1;
    context->apply_cropping = 0;
    if (m_device.deviceReference() != nullptr) {
        context->opaque = &m_device;
        // The context gets a reference of its own, which FFmpeg releases together with the
        // context.
        context->hw_device_ctx = av_buffer_ref(m_device.deviceReference());
    }
    AVDictionaryPtr options;
    m_context->open(options);
}

// A null frame or a closed decoder is a Failure, while a frame without layers is just NoOutput.
// Only the first layer is decoded, and its data is a serialized packet rather than a bare
// bitstream.
VideoFramesDecoder::DecoderResult FFMPEGDecoder::decodeFrame(const EncodedVideoFrame &frame, QList<VideoFrame> *out)
{
    out->clear();
    if (frame.isNull() || !isValid())
        return Failure;
    if (frame.layers.isEmpty())
        return NoOutput;
    if (!hasAcceptableSizes(frame))
        return Failure;
    ArgList args;
    if (!ArgList::fromByteArray(frame.layers.first().data, &args))
        return Failure;
    const AVPacketPtr packet = AVPacketPtr::fromArgs(args);
    if (!packet || packet->data == nullptr || packet->size <= 0)
        return Failure;

    AVCodecContext *context = m_context->get();
    const int sent = avcodec_send_packet(context, packet.get());
    if (sent < 0) {
        qCritical().noquote() << "Failed to send frame to decoder:" << AVError::errorMessage(sent);
        return Failure;
    }
    // Queued only after the packet was accepted, so a rejected one leaves no entry, and before
    // receiving, so that a picture returned at once finds its entry.
    m_queue.enqueue(InnerCodecQueueData(frame));

    while (true) {
        AVFramePtr picture{AVFramePtr::Empty()};
        if (!picture)
            break;
        const int received = avcodec_receive_frame(context, picture.get());
        // The decoder needs more input. This is the usual end of the loop and may come before any
        // picture.
        if (received == AVERROR(EAGAIN))
            break;
        if (received < 0) {
            qCritical().noquote() << "Failed to receive frame from decoder:" << AVError::errorMessage(received);
            break;
        }
        // Read before picture may be replaced by its downloaded copy. An unset pts
        // (AV_NOPTS_VALUE) narrows to 0.
        const InnerCodecQueueData entry = m_queue.dequeue(quint32(picture->pts));
        // Sequence number 0 marks a picture without a usable entry, which is dropped.
        if (entry.sequenceNumber == 0)
            continue;
        if (m_device.deviceReference() != nullptr && picture->hw_frames_ctx != nullptr)
            picture = downloaded(picture);
        QImage image = toImage(picture);
        if (image.isNull()) {
            qDebug() << "Frame is ready but its format is unsupported:" << picture->format;
            // A black picture of the expected size stands in, so the sequence number and user data
            // still reach the caller.
            image = QImage(entry.frameSize, QImage::Format_RGB32);
            image.fill(Qt::black);
        } else if (image.size() != entry.frameSize) {
            // The caller gets the size recorded for the frame, even if the aspect ratio changes.
            image = image.scaled(entry.frameSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        VideoFrame decoded(entry.sequenceNumber, image);
        decoded.userData = entry.userData;
        out->append(decoded);
    }
    return out->isEmpty() ? NoOutput : Success;
}

} // namespace video_stream_kit_impl
