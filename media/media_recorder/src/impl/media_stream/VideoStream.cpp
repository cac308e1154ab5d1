/*
 * Brings video frames into the form the encoder was opened with and sends them. init, on the
 * encoding thread, sets up the encoder with dimensions rounded up to 16, a hardware device if
 * there is one, and the container's stream. processFrame then converts the pixel format, puts the
 * picture on the coded size, makes the times increase and marks the padding as cropped.
 * m_nextPresentationTime carries the earliest time allowed for the next frame from one call to the
 * next.
 */
#include "impl/media_stream/VideoStream.h"

#include "AVCodecContextPtr.h"
#include "AVDictionaryPtr.h"
#include "AVHWDeviceContextPtr.h"
#include "VideoStreamConfig.h"
#include "impl/utils/Utils.h"
#include "media_frame/VideoFrame.h"

#include <QDebug>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
}

namespace media_recorder::media_recorder_impl {

namespace {

// Raw pictures are large: at 1920x1080 in 4:2:0 with 8 bits one takes about 3.1 MB, so a full
// queue holds about 155 MB.
constexpr int MaximumQueuedFrames = 50;

// Rounds up for values from zero: 1080 becomes 1088, while 1920 stays.
int alignedTo16(int value)
{
    return (value + 15) / 16 * 16;
}

// Encoder options by codec id.
void insertEncoderOptions(int codecId, ffmpeg_toolkit::AVDictionaryPtr &options)
{
    // The listed codecs trade compression for speed and low delay; the others keep their encoder's
    // defaults.
    switch (codecId) {
    case AV_CODEC_ID_VP9:
        options.insert("deadline", "realtime");
        options.insert("cpu-used", 8);
        options.insert("lag-in-frames", 0);
        options.insert("crf", 24);
        break;
    case AV_CODEC_ID_HEVC:
        options.insert("preset", "veryfast");
        options.insert("tune", "zerolatency");
        break;
    case AV_CODEC_ID_H264:
        options.insert("preset", "ultrafast");
        options.insert("tune", "zerolatency");
        break;
    default:
        break;
    }
}

// The picture on a frame of the coded size, the rest black: an encoder reads the whole
// coded size, which must not be memory outside the picture.
VideoFrame *onCodedSize(const VideoFrame &frame, const QSize &codedSize)
{
    VideoFrame *coded = VideoFrame::create(VideoFormat(frame.pixelFormat(), codedSize, frame.frameRate()));
    if (!coded)
        return nullptr;
    AVFrame *target = coded->avFrame();
    const AVFrame *source = frame.avFrame();
    const auto format = static_cast<AVPixelFormat>(target->format);
    // av_image_fill_black wants ptrdiff_t line sizes, whereas the frame stores ints.
    ptrdiff_t lineSizes[4] = {};
    for (int i = 0; i < 4; ++i)
        lineSizes[i] = target->linesize[i];
    // The colour range matters because black luma is 16 in limited range and 0 in full range, for
    // 8 bits.
    av_image_fill_black(target->data, lineSizes, format, source->color_range, codedSize.width(), codedSize.height());
    // The smaller size of each pair keeps the copy inside both pictures: 1080 rows on 1088 leave 8
    // black ones at the bottom, and a larger source is cut at the right and bottom.
    av_image_copy(target->data, target->linesize, const_cast<const uint8_t **>(source->data), source->linesize, format,
                  qMin(codedSize.width(), source->width), qMin(codedSize.height(), source->height));
    // The new frame has no timing of its own, and processFrame reads it next.
    target->time_base = source->time_base;
    target->pts = source->pts;
    target->pkt_duration = source->pkt_duration;
    return coded;
}

} // namespace

VideoStream::VideoStream(MediaRecorderImpl *recorder, const StreamConfig &config) : MediaStream(recorder, config) {}

VideoStream::~VideoStream()
{
    // Has to happen while this part of the object exists, since the thread calls its virtual
    // methods and the encoder context points at m_hwDevice.
    endThread(false);
}

const VideoStreamConfig *VideoStream::videoConfig() const
{
    return dynamic_cast<const VideoStreamConfig *>(m_config.get());
}

bool VideoStream::init()
{
    m_frameQueue.setMaximumSize(MaximumQueuedFrames);
    const VideoStreamConfig *config = videoConfig();
    if (!config) {
        qCritical() << "Invalid config type";
        return false;
    }
    const AVCodec *codec = avcodec_find_encoder(static_cast<AVCodecID>(config->codecId()));
    if (!codec) {
        qCritical() << "Video codec" << config->codecId() << "was not found";
        return false;
    }
    m_codecContext = std::make_unique<ffmpeg_toolkit::AVCodecContextPtr>(codec);
    AVCodecContext *context = m_codecContext->get();
    if (!context)
        return false;
    m_hwDevice = std::make_unique<ffmpeg_toolkit::AVHWDeviceContextPtr>(codec);

    context->bit_rate = qint64(config->bitrate()) * 1000;
    context->pix_fmt = static_cast<AVPixelFormat>(Utils::toAvPixelFormat(config->pixelFormat()));
    context->width = alignedTo16(config->frameSize().width());
    context->height = alignedTo16(config->frameSize().height());
    // The inverse of the frame rate, so one tick is one frame: 30000/1001 frames per second give
    // ticks of 1001/30000 s.
    context->time_base = AVRational{config->frameRate().denominator(), config->frameRate().numerator()};
    context->framerate = AVRational{config->frameRate().numerator(), config->frameRate().denominator()};
    context->flags = AV_CODEC_FLAG_LOW_DELAY;
    context->flags2 = 0;
    context->debug = 0;
    context->thread_count = 4;
    context->gop_size = qMax(0, config->gopSize());
    if (m_hwDevice->deviceReference()) {
        context->opaque = m_hwDevice.get();
        // The context gets a reference of its own and releases it when freed; opaque is only a
        // borrowed pointer.
        context->hw_device_ctx = av_buffer_ref(m_hwDevice->deviceReference());
    }
    ffmpeg_toolkit::AVDictionaryPtr options;
    insertEncoderOptions(config->codecId(), options);
    if (!m_codecContext->open(options))
        return false;
    return addAvStream();
}

bool VideoStream::checkInputFrame(const MediaFrame *frame) const
{
    if (!frame || !frame->avFrame()) {
        qCritical() << "Media frame is null";
        return false;
    }
    // Size and pixel format are not checked, because processFrame adapts both.
    if (!frame->isVideoFrame()) {
        qCritical() << "Media frame is not video frame";
        return false;
    }
    return true;
}

void VideoStream::processFrame(MediaFramePtr frame)
{
    const VideoStreamConfig *config = videoConfig();
    AVCodecContext *context = m_codecContext->get();
    auto *video = static_cast<VideoFrame *>(frame.get());
    if (video->pixelFormat() != config->pixelFormat()) {
        // The conversion finishes before reset deletes the old frame it reads from. If it gives
        // null, the frame is dropped and the next time stays as it was.
        frame.reset(video->toFormat(config->pixelFormat()));
        video = static_cast<VideoFrame *>(frame.get());
        if (!video)
            return;
    }
    const QSize codedSize(context->width, context->height);
    if (video->frameSize() != codedSize) {
        frame.reset(onCodedSize(*video, codedSize));
        video = static_cast<VideoFrame *>(frame.get());
        if (!video)
            return;
    }
    // m_nextPresentationTime counts in encoder ticks, so the frame gets that time base before the
    // comparison.
    video->setTimeBase(Rational(context->time_base.num, context->time_base.den));
    // Late frames are moved up and gaps are kept: with 5 expected, a frame at 3 is sent at 5, and
    // one at 8 stays at 8.
    if (video->presentationTime() < m_nextPresentationTime)
        video->setPresentationTime(m_nextPresentationTime);
    else
        m_nextPresentationTime = video->presentationTime();
    // At least one tick, so that the next frame's time is larger and writeAvFrame records the
    // duration.
    if (video->presentationDuration() < 1)
        video->setPresentationDuration(1);
    m_nextPresentationTime += video->presentationDuration();
    // Marks the padding at the right and bottom: 1088 coded rows for a height of 1080 give a
    // bottom margin of 8.
    video->setCropping(QMargins(0, 0, context->width - config->frameSize().width(),
                                context->height - config->frameSize().height()));
    writeAvFrame(video->avFrame());
}

} // namespace media_recorder::media_recorder_impl
