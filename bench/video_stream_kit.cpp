// 300 frames of 1280x720 encoded and decoded through VideoStreamEncoder and
// VideoStreamDecoder (VP9 with three spatial layers; H.264) against the same libvpx,
// libavcodec and libyuv calls written directly in one thread: same settings, the same
// conversions from RGB32 and back to ARGB32. Compare Kit_* with Direct_*. The kit keeps
// at most 8 frames in flight so that its queues drop nothing; its counters give frames
// per second and the mean time from enqueueFrame to frameDecoded.
#include "RatioReporter.h"

#include "video_stream_kit/VideoStreamDecoder.h"
#include "video_stream_kit/VideoStreamEncoder.h"
#include "video_stream_kit/impl/VpxEncoderConfigurator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <cstring>
#include <vector>

#include <libyuv/convert.h>
#include <libyuv/convert_argb.h>
#include <vpx/vp8cx.h>
#include <vpx/vp8dx.h>
#include <vpx/vpx_decoder.h>
#include <vpx/vpx_encoder.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
}

namespace {

constexpr int kFrames = 300;
// Slots for frames that are enqueued but not yet decoded. It has to be larger than the number of
// frames the codecs hold back, or runKit would wait for a slot that no decoded frame can free.
constexpr int kInFlight = 8;
const QSize kSize(1280, 720);

// Built once and shared by all four benchmarks, which call it before timing. At 4 bytes a pixel
// the 300 frames take 1280 * 720 * 4 * 300 bytes, about 1.1 GB.
const std::vector<QImage> &pictures()
{
    static const std::vector<QImage> list = [] {
        std::vector<QImage> result;
        for (int i = 0; i < kFrames; ++i) {
            QImage image(kSize, QImage::Format_RGB32);
            for (int y = 0; y < kSize.height(); ++y) {
                // Red moves 3 pixels and green 1 line per frame while blue stands still, so the
                // encoders have motion to code. In frame 10, pixel (100, 50) is red 130, green 60,
                // blue 150.
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < kSize.width(); ++x)
                    line[x] = qRgb((x + i * 3) & 255, (y + i) & 255, (x + y) & 255);
            }
            result.push_back(image);
        }
        return result;
    }();
    return list;
}

VideoStreamEncoderConfig kitConfig(VideoCodecType type)
{
    // The direct runs repeat the size, 30 frames per second and the 1500 bit rate by hand, so a
    // change here has to be made there as well.
    return VideoStreamEncoderConfig(type, kSize, 30, 1500, 2000, type == VideoCodecType::VP9, false);
}

// Feeds the frames from this thread while signals carry them on: frameEncoded hands each one to
// the decoder, and frameDecoded notes its latency and frees a slot. Two semaphores tie the sides
// together, one limiting the frames in flight, the other counting finished ones.
void runKit(benchmark::State &state, VideoCodecType type)
{
    pictures();
    double latencySum = 0;
    qint64 latencyCount = 0;
    for (auto _ : state) {
        std::unique_ptr<VideoStreamEncoder> encoder(VideoStreamEncoder::createImpl(nullptr));
        std::unique_ptr<VideoStreamDecoder> decoder(VideoStreamDecoder::createImpl(nullptr));
        encoder->setConfig(kitConfig(type));
        encoder->start();
        decoder->start();
        QSemaphore freeSlots(kInFlight);
        QSemaphore done;
        QElapsedTimer clock;
        clock.start();
        // Indexed by sequence number, which starts at 1, so slot 0 stays unused.
        std::vector<qint64> enqueued(kFrames + 1, 0);
        // Atomic because the frameDecoded handler may run on another thread than the one that
        // reads the totals.
        std::atomic<qint64> latency{0};
        std::atomic<int> decoded{0};
        VideoStreamDecoder *decoderPtr = decoder.get();
        // A direct connection runs the handler in the thread that emits. A queued one would need
        // an event loop in this thread, which runs none and blocks in acquire().
        QObject::connect(encoder.get(), &VideoStreamEncoder::frameEncoded, decoder.get(),
                         [decoderPtr](const EncodedVideoFrame &frame) { decoderPtr->enqueueEncodedData(frame); },
                         Qt::DirectConnection);
        QObject::connect(decoder.get(), &VideoStreamDecoder::frameDecoded, encoder.get(),
                         [&](const VideoFrame &frame) {
                             // The entry was written before the frame was enqueued, so it is there
                             // by the time the frame comes out. The sequence number must come
                             // through both codecs unchanged.
                             latency += clock.nsecsElapsed() - enqueued[frame.sequenceNumber];
                             ++decoded;
                             freeSlots.release();
                             done.release();
                         },
                         Qt::DirectConnection);
        for (int i = 0; i < kFrames; ++i) {
            // Frames 1 to 8 pass at once; frame 9 waits until a frame has been decoded.
            freeSlots.acquire();
            // Taken after the wait for a slot, so that wait does not count as latency.
            enqueued[i + 1] = clock.nsecsElapsed();
            encoder->enqueueFrame(VideoFrame(quint32(i + 1), pictures()[i]));
        }
        // The codecs hold a few frames back at the end; what they emitted is counted.
        done.tryAcquire(kFrames, 100);
        while (done.tryAcquire(1, 200)) {
        }
        // Stopped before the totals are read and while the semaphores, clock and vector still
        // exist. These are declared after the codecs, so they are destroyed before them, and the
        // handler uses them by reference.
        encoder->stop();
        decoder->stop();
        // Nanoseconds to milliseconds. The mean later divides by the frames really decoded, not by
        // kFrames, so frames still held in a codec do not distort it.
        latencySum += double(latency.load()) / 1e6;
        latencyCount += decoded.load();
    }
    // The library multiplies the value by the iterations and divides by the time: 2 iterations in
    // 10 s give 2 * 300 / 10 = 60 frames per second.
    state.counters["fps"] = benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["latency_ms"] = latencyCount > 0 ? latencySum / double(latencyCount) : 0;
}

// libvpx directly: the kit's settings (layers, controls) and conversions, one thread.
void runDirectVp9(benchmark::State &state)
{
    pictures();
    for (auto _ : state) {
        // The kit's own configurator sets up the encoder, so both VP9 runs share its settings. The
        // frame rate is a fraction here, 30000 / 1000 = 30.
        video_stream_kit_impl::VpxEncoderConfigurator settings;
        settings.setConfig(video_stream_kit_impl::VideoFramesEncoderConfig(
            VideoCodecType::VP9, kSize, video_stream_kit_impl::FrameRate(30000, 1000), 1500, 60, true, false));
        vpx_codec_ctx_t encoder;
        std::memset(&encoder, 0, sizeof(encoder));
        settings.configureEncoder(&encoder);
        struct Layers
        {
            // One buffer per layer of the current frame. The bytes are copied because the packet's
            // memory belongs to the encoder and is not kept after the callback.
            std::vector<std::vector<uint8_t>> data;
        } layers;
        vpx_codec_priv_output_cx_pkt_cb_pair_t callback{
            [](vpx_codec_cx_pkt_t *packet, void *user) {
                if (packet->kind == VPX_CODEC_CX_FRAME_PKT) {
                    const auto *bytes = static_cast<const uint8_t *>(packet->data.frame.buf);
                    static_cast<Layers *>(user)->data.emplace_back(bytes, bytes + packet->data.frame.sz);
                }
            },
            &layers};
        // With the callback registered, the encoder hands out each layer as it is finished, so the
        // list is complete when vpx_codec_encode returns and no packet loop is needed.
        vpx_codec_control(&encoder, VP9E_REGISTER_CX_CALLBACK, &callback);
        vpx_codec_ctx_t decoder;
        // One thread; width and height of 0 mean unknown, and the decoder reads them from the
        // stream.
        vpx_codec_dec_cfg_t decoderConfig{1, 0, 0};
        vpx_codec_dec_init(&decoder, vpx_codec_vp9_dx(), &decoderConfig, 0);
        vpx_codec_control(&decoder, VP9_DECODE_SVC_SPATIAL_LAYER, 3);
        vpx_image_t *image = vpx_img_alloc(nullptr, VPX_IMG_FMT_I420, kSize.width(), kSize.height(), 64);
        QImage out(kSize, QImage::Format_ARGB32);
        for (int i = 0; i < kFrames; ++i) {
            const QImage &picture = pictures()[i];
            // RGB32 pixels lie in memory as blue, green, red, alpha on little-endian machines,
            // which is what libyuv calls ARGB. No reordering is needed, here or on the way back.
            libyuv::ARGBToI420(picture.constBits(), int(picture.bytesPerLine()), image->planes[0], image->stride[0],
                               image->planes[1], image->stride[1], image->planes[2], image->stride[2], kSize.width(),
                               kSize.height());
            // Must come before encoding, or the layers of the previous frame would be decoded
            // again.
            layers.data.clear();
            vpx_codec_encode(&encoder, image, i + 1, 1, 0, VPX_DL_REALTIME);
            // Layers go in the order they were emitted, lower ones first, since a higher layer can
            // be predicted from the one below.
            for (const auto &layer : layers.data)
                vpx_codec_decode(&decoder, layer.data(), unsigned(layer.size()), nullptr, 1);
            // A null iterator starts a new walk over the decoder's frames. The images it yields
            // belong to the decoder, so they are converted at once and not freed.
            vpx_codec_iter_t iterator = nullptr;
            while (const vpx_image_t *decoded = vpx_codec_get_frame(&decoder, &iterator))
                libyuv::I420ToARGB(decoded->planes[0], decoded->stride[0], decoded->planes[1], decoded->stride[1],
                                   decoded->planes[2], decoded->stride[2], out.bits(), int(out.bytesPerLine()),
                                   int(decoded->d_w), int(decoded->d_h));
        }
        vpx_img_free(image);
        vpx_codec_destroy(&encoder);
        vpx_codec_destroy(&decoder);
    }
    state.counters["fps"] = benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
}

// libavcodec directly: libx264 with the kit's options, FFmpeg's decoder, one thread.
void runDirectH264(benchmark::State &state)
{
    pictures();
    for (auto _ : state) {
        const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_H264);
        AVCodecContext *encoder = avcodec_alloc_context3(codec);
        // libavcodec counts in bits per second, so the kit's 1500 becomes 1,500,000.
        encoder->bit_rate = 1500 * 1000;
        encoder->flags = AV_CODEC_FLAG_LOW_DELAY;
        encoder->width = kSize.width();
        encoder->height = kSize.height();
        // One tick is 1000 / 30000 = 1/30 s, so timestamps rise by 1 per frame, and the key frame
        // distance of 60 below is two seconds.
        encoder->time_base = AVRational{1000, 30000};
        encoder->gop_size = 60;
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        // Without B-frames the encoder need not wait for later pictures, and packets leave in
        // display order.
        encoder->max_b_frames = 0;
        encoder->thread_count = 4;
        encoder->thread_type = FF_THREAD_FRAME;
        AVDictionary *options = nullptr;
        av_dict_set(&options, "preset", "ultrafast", 0);
        av_dict_set(&options, "tune", "zerolatency", 0);
        // Opening takes the options it knows out of the dictionary and leaves the rest in it, so
        // it still has to be freed.
        avcodec_open2(encoder, codec, &options);
        av_dict_free(&options);
        AVCodecContext *decoder = avcodec_alloc_context3(avcodec_find_decoder(AV_CODEC_ID_H264));
        decoder->flags = AV_CODEC_FLAG_LOW_DELAY;
        decoder->thread_count = 4;
        // Skips deblocking for every frame, which saves decoding time at the price of picture
        // quality.
        decoder->skip_loop_filter = AVDISCARD_ALL;
        avcodec_open2(decoder, nullptr, nullptr);
        AVFrame *frame = av_frame_alloc();
        // Format and size must be set before av_frame_get_buffer, which works out the planes from
        // them.
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = kSize.width();
        frame->height = kSize.height();
        av_frame_get_buffer(frame, 64);
        AVPacket *packet = av_packet_alloc();
        AVFrame *decoded = av_frame_alloc();
        QImage out(kSize, QImage::Format_ARGB32);
        for (int i = 0; i < kFrames; ++i) {
            const QImage &picture = pictures()[i];
            // The encoder may still hold a reference to the buffers of the last frame. In that
            // case this gives the frame new ones, so writing the next picture cannot change one
            // being encoded.
            av_frame_make_writable(frame);
            libyuv::ARGBToI420(picture.constBits(), int(picture.bytesPerLine()), frame->data[0], frame->linesize[0],
                               frame->data[1], frame->linesize[1], frame->data[2], frame->linesize[2], kSize.width(),
                               kSize.height());
            frame->pts = i + 1;
            avcodec_send_frame(encoder, frame);
            // One frame in may give no packet or several, so both loops run until the codec
            // returns an error code, normally because it wants more input.
            while (avcodec_receive_packet(encoder, packet) == 0) {
                avcodec_send_packet(decoder, packet);
                // The decoder keeps its own reference to the data if it needs it, so the packet
                // can be emptied and reused right away.
                av_packet_unref(packet);
                while (avcodec_receive_frame(decoder, decoded) == 0) {
                    libyuv::I420ToARGB(decoded->data[0], decoded->linesize[0], decoded->data[1], decoded->linesize[1],
                                       decoded->data[2], decoded->linesize[2], out.bits(), int(out.bytesPerLine()),
                                       decoded->width, decoded->height);
                    av_frame_unref(decoded);
                }
            }
        }
        av_frame_free(&decoded);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&encoder);
        avcodec_free_context(&decoder);
    }
    state.counters["fps"] = benchmark::Counter(double(kFrames), benchmark::Counter::kIsIterationInvariantRate);
}

void Kit_VP9(benchmark::State &state)
{
    runKit(state, VideoCodecType::VP9);
}
void Direct_VP9(benchmark::State &state)
{
    runDirectVp9(state);
}
void Kit_H264(benchmark::State &state)
{
    runKit(state, VideoCodecType::FFMPEG_H264);
}
void Direct_H264(benchmark::State &state)
{
    runDirectH264(state);
}

// Real time is used because the kit may work on other threads, whose work the CPU time of this one
// would miss. The iteration count becomes part of the names that main looks up.
BENCHMARK(Direct_VP9)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(Kit_VP9)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(Direct_H264)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(Kit_H264)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // Exists before the benchmarks create the kit's QObjects and outlives them all. Its event loop
    // is never started, which is why runKit relies on direct connections.
    QCoreApplication app(argc, argv);
    RatioReporter reporter(
        {{"VP9 with layers, kit / direct", "Kit_VP9/iterations:2/real_time", "Direct_VP9/iterations:2/real_time"},
         {"H.264, kit / direct", "Kit_H264/iterations:2/real_time", "Direct_H264/iterations:2/real_time"}});
    return reporter.run(argc, argv);
}
