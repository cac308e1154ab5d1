// Encoding and decoding 300 frames of 1280x720 through the media kit (VideoEncoder and
// VideoDecoder over libx264 and FFmpeg's H.264 decoder) against the same FFmpeg calls
// written directly: same encoder, options, pixel formats and the decoder's conversion
// to BGR0 images. Compare Kit_* with Direct_* for the ratio. *_Encode includes making
// the encoder (the kit first tries the hardware encoders FFmpeg offers); *_EncodeFrames
// times only the 300 frames on an encoder made beforehand; likewise *_DecodeFrames.
#include "VideoDecoder.h"
#include "VideoEncoder.h"
#include "VideoFrameData.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

using namespace av_media_kit;

namespace {

// Also feeds SetItemsProcessed, so the items per second in the report are frames per second.
constexpr int kFrames = 300;
const QSize kSize(1280, 720);

// Builds the input once and keeps it for the whole process. An NV12 frame of this size takes 1280
// * 720 * 1.5 = 1,382,400 bytes, so the list needs roughly 415 MB.
const std::vector<VideoFrame> &frames()
{
    static const std::vector<VideoFrame> list = [] {
        std::vector<VideoFrame> result;
        for (int i = 0; i < kFrames; ++i) {
            QImage image(kSize, QImage::Format_RGB32);
            // Red changes by 3 and green by 1 from frame to frame while blue stays, so the encoder
            // gets moving content. At x = 10, y = 20 in frame 5 the colour is (25, 25, 30).
            for (int y = 0; y < kSize.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < kSize.width(); ++x)
                    line[x] = qRgb((x + i * 3) & 255, (y + i) & 255, (x + y) & 255);
            }
            // The conversion to NV12 happens here, outside all timing. The frame index becomes the
            // timestamp, and the last argument is true for the first frame alone.
            result.emplace_back(
                VideoFrameData::createFrom(image)->convertToFormat(VideoFrameFormat(VideoFrameFormat::NV12, kSize)), i,
                i == 0);
        }
        return result;
    }();
    return list;
}

// directEncode repeats these settings by hand (30 fps, the size, 625 as the base of its rates), so
// a change here must be made there as well.
const VideoEncoderConfig kConfig(30, kSize, VideoFrameFormat::NV12, 625, 0, 0);

// Makes a new encoder on each call and feeds it the whole list, so the time of a call includes
// creating and destroying the encoder.
std::vector<VideoPacket> encodeWithKit()
{
    std::unique_ptr<VideoEncoder> encoder(VideoEncoder::createImpl(CodecType::H264, kConfig));
    std::vector<VideoPacket> packets;
    for (const VideoFrame &frame : frames())
        encoder->encode(frame, &packets);
    // A default-constructed frame goes in last, at the point where directEncode sends its null
    // frame to end the stream.
    encoder->encode(VideoFrame(), &packets);
    return packets;
}

// Encodes once and shares the packets between the kit and the direct decoders, so both work on
// identical input.
const std::vector<VideoPacket> &encodedPackets()
{
    static const std::vector<VideoPacket> packets = encodeWithKit();
    return packets;
}

void Kit_Encode(benchmark::State &state)
{
    // Called for its side effect: the list is built before the loop and not inside the first timed
    // iteration.
    frames();
    for (auto _ : state) {
        std::vector<VideoPacket> packets = encodeWithKit();
        benchmark::DoNotOptimize(packets);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// With framesOnly the timer is stopped while the encoder is set up. Freeing it at the end of the
// iteration is timed in both variants, as the destruction of the kit's encoder is.
template <bool framesOnly>
void directEncode(benchmark::State &state)
{
    frames();
    const AVCodec *codec = avcodec_find_encoder_by_name("libx264");
    for (auto _ : state) {
        if (framesOnly)
            state.PauseTiming();
        AVCodecContext *c = avcodec_alloc_context3(codec);
        c->time_base = AVRational{1, 30};
        c->framerate = AVRational{30, 1};
        c->width = kSize.width();
        c->height = kSize.height();
        // The shifts give 5,120,000 bit/s for the average and maximum rate. The minimum rate and
        // the buffer are half of that, 2,560,000, so the buffer holds half a second at full rate.
        c->bit_rate = c->rc_max_rate = 625 << 13;
        c->rc_min_rate = c->rc_buffer_size = 625 << 12;
        // 1,048,576 pictures between key frames is far more than the 300 encoded, so no periodic
        // key frame falls into the run.
        c->gop_size = 1 << 20;
        c->profile = FF_PROFILE_H264_BASELINE;
        // The input is NV12 but the encoder is opened for planar YUV 4:2:0, hence the conversion
        // for each frame in the loop below.
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        // These are private options of libx264 and take effect when the codec is opened, so they
        // must be set before avcodec_open2.
        av_opt_set(c->priv_data, "preset", "ultrafast", 0);
        av_opt_set(c->priv_data, "tune", "zerolatency", 0);
        avcodec_open2(c, codec, nullptr);
        SwsContext *sws = nullptr;
        AVPacket *packet = av_packet_alloc();
        std::vector<QByteArray> out;
        if (framesOnly)
            state.ResumeTiming();
        // Takes packets until the encoder asks for more input or, after the flush, reports the
        // end. The bytes are copied into the QByteArray before the packet gives up its buffer.
        auto drain = [&] {
            while (avcodec_receive_packet(c, packet) == 0) {
                out.emplace_back(reinterpret_cast<const char *>(packet->data), packet->size);
                av_packet_unref(packet);
            }
        };
        for (const VideoFrame &frame : frames()) {
            // This frame only borrows the two NV12 planes (luma, then interleaved chroma) of the
            // shared list. It has no buffer reference of its own, so freeing it leaves the planes
            // alone.
            AVFrame *source = av_frame_alloc();
            source->format = AV_PIX_FMT_NV12;
            source->width = kSize.width();
            source->height = kSize.height();
            for (int p = 0; p < 2; ++p) {
                source->data[p] = const_cast<uint8_t *>(frame.m_videoFrameData->bits(p));
                source->linesize[p] = frame.m_videoFrameData->bytesPerLine(p);
            }
            // Creates the context on the first pass, when sws is null, and returns the same one
            // afterwards because the parameters don't change.
            sws = sws_getCachedContext(sws, kSize.width(), kSize.height(), AV_PIX_FMT_NV12, kSize.width(),
                                       kSize.height(), AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
            // Left empty on purpose: sws_scale_frame sets the size and format and allocates the
            // buffers of a destination that has none.
            AVFrame *converted = av_frame_alloc();
            sws_scale_frame(sws, converted, source);
            // The timestamp counts in units of the 1/30 s time base, so frame 30 lies at one
            // second.
            converted->pts = frame.m_timestamp;
            avcodec_send_frame(c, converted);
            drain();
            av_frame_free(&converted);
            av_frame_free(&source);
        }
        // A null frame tells the encoder that the input has ended. The drain after it collects
        // what was still held back.
        avcodec_send_frame(c, nullptr);
        drain();
        benchmark::DoNotOptimize(out);
        av_packet_free(&packet);
        sws_freeContext(sws);
        avcodec_free_context(&c);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void Kit_EncodeFrames(benchmark::State &state)
{
    frames();
    for (auto _ : state) {
        // Encoder and packet list are made while the timer is stopped. The closing empty frame and
        // the destruction of both are timed.
        state.PauseTiming();
        std::unique_ptr<VideoEncoder> encoder(VideoEncoder::createImpl(CodecType::H264, kConfig));
        std::vector<VideoPacket> packets;
        state.ResumeTiming();
        for (const VideoFrame &frame : frames())
            encoder->encode(frame, &packets);
        encoder->encode(VideoFrame(), &packets);
        benchmark::DoNotOptimize(packets);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

// The plain functions around the templates give each variant a name of its own to register.
void Direct_Encode(benchmark::State &state)
{
    directEncode<false>(state);
}

void Direct_EncodeFrames(benchmark::State &state)
{
    directEncode<true>(state);
}

template <bool framesOnly>
void kitDecode(benchmark::State &state)
{
    // The first call encodes the whole list, so it has to come before the loop.
    const std::vector<VideoPacket> &packets = encodedPackets();
    for (auto _ : state) {
        if (framesOnly)
            state.PauseTiming();
        // The decoder is created from the first packet, and that packet is still decoded with the
        // others below.
        std::unique_ptr<VideoDecoder> decoder(VideoDecoder::createImpl(CodecType::H264, packets.front()));
        if (framesOnly)
            state.ResumeTiming();
        std::vector<VideoFrame> decoded;
        for (const VideoPacket &packet : packets)
            decoder->decode(packet, &decoded);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

template <bool framesOnly>
void directDecode(benchmark::State &state)
{
    const std::vector<VideoPacket> &packets = encodedPackets();
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    for (auto _ : state) {
        if (framesOnly)
            state.PauseTiming();
        AVCodecContext *c = avcodec_alloc_context3(codec);
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        avcodec_open2(c, codec, nullptr);
        if (framesOnly)
            state.ResumeTiming();
        // Packet, frame and scaler are set up after the timer resumes, so they count in both
        // variants. Only the codec context is left out with framesOnly.
        AVPacket *packet = av_packet_alloc();
        AVFrame *frame = av_frame_alloc();
        SwsContext *sws = nullptr;
        std::vector<QImage> images;
        for (const VideoPacket &videoPacket : packets) {
            // Decoders may read past the end of the data, and av_new_packet allocates the padding
            // they need. This is why the bytes are copied instead of pointing the packet at the
            // QByteArray.
            av_new_packet(packet, int(videoPacket.m_data.size()));
            memcpy(packet->data, videoPacket.m_data.constData(), size_t(videoPacket.m_data.size()));
            packet->pts = videoPacket.m_pts;
            avcodec_send_packet(c, packet);
            av_packet_unref(packet);
            // A packet can yield no frame, one or several, so frames are taken until the decoder
            // wants more input.
            while (avcodec_receive_frame(c, frame) == 0) {
                sws = sws_getCachedContext(sws, frame->width, frame->height, AVPixelFormat(frame->format),
                                           frame->width, frame->height, AV_PIX_FMT_BGR0, SWS_POINT, nullptr, nullptr,
                                           nullptr);
                AVFrame *bgr = av_frame_alloc();
                sws_scale_frame(sws, bgr, frame);
                // The QImage only wraps the memory of bgr, so copy() must make its own pixels
                // before that frame is freed. The byte order B, G, R, 0 equals Format_RGB32 on a
                // little-endian machine.
                images.push_back(QImage(bgr->data[0], bgr->width, bgr->height, bgr->linesize[0],
                                        QImage::Format_RGB32)
                                     .copy());
                av_frame_free(&bgr);
                av_frame_unref(frame);
            }
        }
        benchmark::DoNotOptimize(images);
        sws_freeContext(sws);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&c);
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}

void Kit_Decode(benchmark::State &state)
{
    kitDecode<false>(state);
}

void Kit_DecodeFrames(benchmark::State &state)
{
    kitDecode<true>(state);
}

void Direct_Decode(benchmark::State &state)
{
    directDecode<false>(state);
}

void Direct_DecodeFrames(benchmark::State &state)
{
    directDecode<true>(state);
}

} // namespace

// A fixed count of three iterations means 900 frames per benchmark and gives both sides the same
// amount of work.
BENCHMARK(Kit_Encode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Direct_Encode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Kit_EncodeFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Direct_EncodeFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Kit_Decode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Direct_Decode)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Kit_DecodeFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Direct_DecodeFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
