// Recording 10 s of 1280 x 720 pictures at 25 fps with AAC stereo sound into an MP4 file
// through MediaRecorder, against the same encoder and muxer calls of FFmpeg made directly
// on one thread in the same run; and one grab step of the meeting recorder (a 1920 x 1080
// widget rendered, fitted into 1280 x 720 and made a YUV 4:2:0 frame) against
// QWidget::render followed by one sws_scale call to the same frame.
#include "RatioReporter.h"

#include "AudioStreamConfig.h"
#include "MediaRecorder.h"
#include "MuxerInfo.h"
#include "VideoStreamConfig.h"
#include "impl/RecordingSession.h"
#include "impl/WidgetContentGrabber.h"
#include "media_frame/AudioFrame.h"
#include "media_frame/VideoFrame.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

using av_media_kit::AudioFrameFormat;
using namespace media_recorder;

namespace {

// Both sides and the painter use this size, which is even in both directions as the half-size
// chroma planes require.
constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int Pictures = 250; // 10 s at 25 fps
constexpr int SoundChunks = 100; // 10 s in pieces of 100 ms
// 4,800 samples are 100 ms at the 48,000 Hz of Sound, so 100 chunks make up the 10 s.
constexpr int ChunkSamples = 4800;
const AudioFrameFormat Sound(AudioFrameFormat::Int16, 48000, 2);

// Creates the application on the first call and does nothing afterwards. It is not deleted, so
// widgets kept in static variables can rely on it until the process ends.
void ensureApplication()
{
    static QApplication *app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication refers to argc and argv for as long as it exists.
        static int argc = 1;
        static char name[] = "bench_media_recorder";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    Q_UNUSED(app);
}

// Prepares ten chunks of a 440 Hz tone once and repeats them, so chunk 10 is chunk 0 again. One
// second holds exactly 440 periods, so the tone continues without a jump at the seam. The returned
// data stays valid for the whole process.
const QByteArray &soundChunk(int index)
{
    static const QList<QByteArray> chunks = [] {
        QList<QByteArray> list;
        for (int c = 0; c < 10; ++c) {
            // Four bytes per sample: two channels of 16 bits, 19,200 bytes per chunk. The inner
            // loop fills all of it by writing each value twice, for left and right.
            QByteArray data(ChunkSamples * 4, Qt::Uninitialized);
            auto *out = reinterpret_cast<qint16 *>(data.data());
            for (int i = 0; i < ChunkSamples; ++i) {
                const auto value = qint16(6000 * std::sin(2 * M_PI * 440 * double(c * ChunkSamples + i) / 48000));
                *out++ = value;
                *out++ = value;
            }
            list.append(data);
        }
        return list;
    }();
    return chunks.at(index % chunks.size());
}

// A moving gradient, the same for both sides.
void paintPicture(uint8_t *const data[3], const int lineSizes[3], int index)
{
    // Each row has one grey value that moves by 3 per picture: row 100 of picture 60 gets 280 &
    // 255 = 24. Rows are addressed through the line size, which may be larger than Width.
    for (int y = 0; y < Height; ++y)
        std::memset(data[0] + y * lineSizes[0], (y + index * 3) & 0xff, Width);
    // The chroma planes have half the width and height and hold the constants 138 and 148.
    for (int plane = 1; plane < 3; ++plane) {
        for (int y = 0; y < Height / 2; ++y)
            std::memset(data[plane] + y * lineSizes[plane], 128 + plane * 10, Width / 2);
    }
}

// Counts the pictures the encoder is done with, so that the feeder keeps pace with it as
// a live source would instead of overflowing the queue.
std::atomic_int g_picturesDone{0};

// A picture whose destructor raises g_picturesDone, so it counts as done once its last owner lets
// go of it. That may happen on another thread, which is why the counter is atomic.
class CountedVideoFrame : public VideoFrame
{
public:
    CountedVideoFrame() : VideoFrame(VideoFormat(PixelFormat::Format_YUV420P, QSize(Width, Height), Rational(25, 1))) {}
    ~CountedVideoFrame() override { ++g_picturesDone; }
};

void BM_MediaRecorderTenSeconds(benchmark::State &state)
{
    ensureApplication();
    QTemporaryDir dir;
    const MuxerInfo mp4(MuxerId::MP4);
    for (auto _ : state) {
        // Declared before the recorder and so outlives it, as the recorder writes to it.
        QFile file(dir.filePath(QStringLiteral("recorder.mp4")));
        std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(mp4, nullptr));
        recorder->setOutputDevice(&file);
        const AudioCodecInfo aac = mp4.defaultAudioCodec();
        // The returned stream numbers are needed later to address the frames. The rates of 96 and
        // 1500 and the 100 at the end of the video settings correspond to 96000, 1500000 and
        // gop_size 100 in the direct version, so keep both in step.
        const int audio = recorder->addStream(AudioStreamConfig(aac.id(), Sound, aac.closestSupportedFormat(Sound), 96));
        const int video = recorder->addStream(VideoStreamConfig(mp4.defaultVideoCodec().id(), PixelFormat::Format_YUV420P,
                                                                QSize(Width, Height), Rational(25, 1), 1500, 100));
        recorder->start();
        // The counter is global, so each run has to start again from zero for the comparison with
        // i below.
        g_picturesDone = 0;
        int chunks = 0;
        for (int i = 0; i < Pictures; ++i) {
            // Chunk n is due at n * 100 ms and picture i at i * 40 ms, so sound goes in just ahead
            // of the picture it belongs to: chunk 0 before picture 0, chunk 1 before picture 3,
            // chunk 2 before picture 5. The last chunk, due at 9,900 ms, is sent before picture
            // 248.
            while (chunks < SoundChunks && chunks * 100 <= i * 40)
                recorder->addNextFrame(audio, MediaFramePtr(AudioFrame::create(Sound, {soundChunk(chunks++)})));
            auto *frame = new CountedVideoFrame;
            AVFrame *av = frame->avFrame();
            // Makes sure that the buffers belong to this frame alone. It may replace them, so the
            // data pointers are read only afterwards.
            av_frame_make_writable(av);
            paintPicture(av->data, av->linesize, i);
            // The time is the picture's index, counted in steps of 1/25 s.
            frame->setPresentationTime(i);
            // The pointer hands the picture over, so frame is not used after this line.
            recorder->addNextFrame(video, MediaFramePtr(frame));
            // Waits while 40 or more pictures are unfinished. After picture 39, with none done, 40
            // - 0 reaches the limit and the loop yields until the first one is released.
            while (i + 1 - g_picturesDone.load() >= 40)
                QThread::yieldCurrentThread();
        }
        // Stopping and destroying the recorder lie within the timed part, as the flush, trailer
        // and cleanup do on the direct side.
        recorder->stop();
        recorder.reset();
        benchmark::DoNotOptimize(file.size());
    }
}
BENCHMARK(BM_MediaRecorderTenSeconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same encoders, options, conversions and muxer, called directly on one thread.
void BM_DirectFfmpegTenSeconds(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("direct.mp4")).toUtf8();
    for (auto _ : state) {
        AVFormatContext *format = nullptr;
        avformat_alloc_output_context2(&format, nullptr, "mp4", nullptr);
        // The output must be open before the header is written further down.
        avio_open(&format->pb, path.constData(), AVIO_FLAG_WRITE);

        const AVCodec *aacCodec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        AVCodecContext *aac = avcodec_alloc_context3(aacCodec);
        aac->bit_rate = 96000;
        aac->sample_fmt = AV_SAMPLE_FMT_FLTP;
        aac->sample_rate = 48000;
        av_channel_layout_default(&aac->ch_layout, 2);
        // Timestamps of the sound count single samples.
        aac->time_base = AVRational{1, 48000};
        AVDictionary *aacOptions = nullptr;
        av_dict_set(&aacOptions, "strict", "-2", 0);
        avcodec_open2(aac, aacCodec, &aacOptions);
        // avcodec_open2 leaves the options it did not use in the dictionary, so it still has to be
        // freed.
        av_dict_free(&aacOptions);
        AVStream *aacStream = avformat_new_stream(format, aacCodec);
        // Copied only after the codec is open, because opening can fill in parameters such as the
        // codec's header data.
        avcodec_parameters_from_context(aacStream->codecpar, aac);
        aacStream->time_base = aac->time_base;

        const AVCodec *h264Codec = avcodec_find_encoder(AV_CODEC_ID_H264);
        AVCodecContext *h264 = avcodec_alloc_context3(h264Codec);
        h264->bit_rate = 1500000;
        h264->pix_fmt = AV_PIX_FMT_YUV420P;
        h264->width = Width;
        h264->height = Height;
        h264->time_base = AVRational{1, 25};
        h264->framerate = AVRational{25, 1};
        h264->flags = AV_CODEC_FLAG_LOW_DELAY;
        h264->thread_count = 4;
        // At 25 pictures per second this allows up to 4 s between key frames.
        h264->gop_size = 100;
        AVDictionary *h264Options = nullptr;
        av_dict_set(&h264Options, "preset", "ultrafast", 0);
        av_dict_set(&h264Options, "tune", "zerolatency", 0);
        avcodec_open2(h264, h264Codec, &h264Options);
        av_dict_free(&h264Options);
        AVStream *h264Stream = avformat_new_stream(format, h264Codec);
        avcodec_parameters_from_context(h264Stream->codecpar, h264);
        h264Stream->time_base = h264->time_base;

        // The muxer may replace the time bases suggested above while it is set up here, which is
        // why drain converts the timestamps.
        avformat_init_output(format, nullptr);
        avformat_write_header(format, nullptr);

        AVChannelLayout stereo;
        av_channel_layout_default(&stereo, 2);
        SwrContext *swr = nullptr;
        // Turns interleaved 16-bit samples into planar floats, the format the AAC encoder was
        // opened with. The rate is 48,000 Hz on both sides, so the number of samples does not
        // change.
        swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLTP, 48000, &stereo, AV_SAMPLE_FMT_S16, 48000, 0, nullptr);
        swr_init(swr);
        // Evens out the difference between 100 ms chunks and the encoder's fixed frame size. With
        // 1,024 samples per frame, the first chunk of 4,800 gives four frames and leaves 704 for
        // the next. The FIFO grows when more than its initial 1,024 samples are written.
        AVAudioFifo *fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 2, 1024);
        AVPacket *packet = av_packet_alloc();
        // Sends one frame, or null to flush, and writes all packets that become ready. One packet
        // object is reused throughout, so it is released after each write.
        const auto drain = [&](AVCodecContext *codec, AVStream *stream, AVFrame *frame) {
            avcodec_send_frame(codec, frame);
            while (avcodec_receive_packet(codec, packet) == 0) {
                packet->stream_index = stream->index;
                av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
                // av_write_frame does not reorder between streams. The order in which sound and
                // pictures are fed decides the order in the file.
                av_write_frame(format, packet);
                av_packet_unref(packet);
            }
        };
        qint64 samples = 0;
        int chunks = 0;
        for (int i = 0; i < Pictures; ++i) {
            // Uses the same schedule as the recorder benchmark, so both sides interleave sound and
            // pictures alike.
            while (chunks < SoundChunks && chunks * 100 <= i * 40) {
                // Format, rate, layout and sample count must be set before av_frame_get_buffer,
                // which works out the plane sizes from them.
                AVFrame *converted = av_frame_alloc();
                converted->format = AV_SAMPLE_FMT_FLTP;
                converted->sample_rate = 48000;
                av_channel_layout_copy(&converted->ch_layout, &stereo);
                converted->nb_samples = ChunkSamples;
                av_frame_get_buffer(converted, 0);
                const auto *input = reinterpret_cast<const uint8_t *>(soundChunk(chunks++).constData());
                const int count = swr_convert(swr, converted->extended_data, ChunkSamples, &input, ChunkSamples);
                av_audio_fifo_write(fifo, reinterpret_cast<void **>(converted->extended_data), count);
                av_frame_free(&converted);
                // Only full frames go to the encoder, and the remainder waits for the next chunk.
                while (av_audio_fifo_size(fifo) >= aac->frame_size) {
                    AVFrame *chunk = av_frame_alloc();
                    chunk->format = AV_SAMPLE_FMT_FLTP;
                    chunk->sample_rate = 48000;
                    av_channel_layout_copy(&chunk->ch_layout, &stereo);
                    chunk->nb_samples = aac->frame_size;
                    av_frame_get_buffer(chunk, 0);
                    av_audio_fifo_read(fifo, reinterpret_cast<void **>(chunk->extended_data), aac->frame_size);
                    // The timestamp is the number of samples sent before this frame: 0, 1024, 2048
                    // and so on for a frame size of 1,024.
                    chunk->pts = samples;
                    samples += aac->frame_size;
                    drain(aac, aacStream, chunk);
                    av_frame_free(&chunk);
                }
            }
            AVFrame *picture = av_frame_alloc();
            picture->format = AV_PIX_FMT_YUV420P;
            picture->width = Width;
            picture->height = Height;
            av_frame_get_buffer(picture, 0);
            paintPicture(picture->data, picture->linesize, i);
            picture->pts = i;
            drain(h264, h264Stream, picture);
            av_frame_free(&picture);
        }
        // Both encoders are flushed before the trailer, because packets can't be added after it.
        drain(aac, aacStream, nullptr);
        drain(h264, h264Stream, nullptr);
        // A null packet makes the muxer write out what it has buffered.
        av_write_frame(format, nullptr);
        av_write_trailer(format);
        av_packet_free(&packet);
        av_audio_fifo_free(fifo);
        swr_free(&swr);
        av_channel_layout_uninit(&stereo);
        avcodec_free_context(&aac);
        avcodec_free_context(&h264);
        // Closed after the trailer, which still writes to it, and before the format context that
        // holds the pointer is freed.
        avio_closep(&format->pb);
        avformat_free_context(format);
    }
}
BENCHMARK(BM_DirectFfmpegTenSeconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// A room widget of some substance: a background and a column of labels.
QWidget *roomWidget()
{
    // Built once and shared by both grab benchmarks, so they render the same content. The
    // application must exist by then, so callers run ensureApplication() first.
    static QWidget *widget = [] {
        auto *w = new QWidget;
        w->resize(1920, 1080);
        w->setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(w);
        for (int i = 0; i < 20; ++i)
            layout->addWidget(new QLabel(QStringLiteral("Participant %1 speaks about the quarterly figures").arg(i), w));
        w->ensurePolished();
        return w;
    }();
    return widget;
}

void BM_GrabStep(benchmark::State &state)
{
    ensureApplication();
    QWidget *widget = roomWidget();
    for (auto _ : state) {
        // The grabbed image is first fitted to the frame size, then wrapped as a video frame and
        // finally converted to YUV 4:2:0. Each step's result is released within the iteration, so
        // allocation is part of the cost.
        const QImage image = meeting_recorder_impl::RecordingSession::toFrameImage(
            meeting_recorder_impl::WidgetContentGrabber::grab(widget));
        std::unique_ptr<VideoFrame> frame(VideoFrame::create(image, Rational(25, 1)));
        std::unique_ptr<VideoFrame> yuv(frame->toFormat(PixelFormat::Format_YUV420P));
        benchmark::DoNotOptimize(yuv->constPlaneData(0));
    }
}
BENCHMARK(BM_GrabStep)->Unit(benchmark::kMillisecond);

void BM_RenderAndSwsScaleBaseline(benchmark::State &state)
{
    ensureApplication();
    QWidget *widget = roomWidget();
    for (auto _ : state) {
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it is cleared before the widget is drawn over
        // it.
        image.fill(0);
        widget->render(&image);
        AVFrame *yuv = av_frame_alloc();
        yuv->format = AV_PIX_FMT_YUV420P;
        yuv->width = Width;
        yuv->height = Height;
        av_frame_get_buffer(yuv, 0);
        // On a little-endian machine BGRA is the byte order of the ARGB32 image. The context is
        // created and freed in each iteration, so that cost is included.
        SwsContext *sws = sws_getContext(image.width(), image.height(), AV_PIX_FMT_BGRA, Width, Height,
                                         AV_PIX_FMT_YUV420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
        const uint8_t *source[1] = {image.constBits()};
        const int sourceLineSize[1] = {int(image.bytesPerLine())};
        // Scales 1920 x 1080 down to two thirds and converts the colours in the same call, where
        // the recorder takes separate steps.
        sws_scale(sws, source, sourceLineSize, 0, image.height(), yuv->data, yuv->linesize);
        sws_freeContext(sws);
        benchmark::DoNotOptimize(yuv->data[0]);
        av_frame_free(&yuv);
    }
}
BENCHMARK(BM_RenderAndSwsScaleBaseline)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The first pair carries the suffixes that Iterations(3) and UseRealTime add to the names. The
    // grab benchmarks set neither, so their plain names are used.
    RatioReporter reporter({{"recorder / direct FFmpeg", "BM_MediaRecorderTenSeconds/iterations:3/real_time",
                             "BM_DirectFfmpegTenSeconds/iterations:3/real_time"},
                            {"grab step / render + sws_scale", "BM_GrabStep", "BM_RenderAndSwsScaleBaseline"}});
    return reporter.run(argc, argv);
}
