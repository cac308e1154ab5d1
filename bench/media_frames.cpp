// libyuv conversions of 1920x1080 frames through the frame data type against the same
// libyuv calls made directly into freshly allocated planes (the frame type also makes
// new planes per conversion). Each Kit_* benchmark has two baselines: Direct_* with
// libyuv's full CPU flags and DirectNoAvx2_* with AVX2 off, as the frame type's
// converter runs libyuv. Compare their times for the ratios.
#include "VideoFrameData.h"

#include <benchmark/benchmark.h>
#include <libyuv.h>

#include <QImage>

#include <cstdlib>
#include <memory>

using namespace av_media_kit;

namespace {

// The kit side takes its size from here and the direct side from W and H below, so the two must
// agree.
const QSize kSize(1920, 1080);

// Gradients that repeat every 256 pixels: the pixel at x = 300, y = 500 gets (44, 244, 32).
QImage sourceImage()
{
    QImage image(kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kSize.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    return image;
}

// The static pointer keeps the frame alive for the whole process, so the raw plane pointers which
// the direct benchmarks take from it stay valid.
const VideoFrameDataPtr &rgbData()
{
    static const VideoFrameDataPtr data = VideoFrameData::createFrom(sourceImage());
    return data;
}

// Derived from rgbData() on first use. The benchmarks call it before their loops, so this
// conversion is not timed.
const VideoFrameDataPtr &nv12Data()
{
    static const VideoFrameDataPtr data = rgbData()->convertToFormat(VideoFrameFormat(VideoFrameFormat::NV12, kSize));
    return data;
}

const VideoFrameDataPtr &yuyvData()
{
    static const VideoFrameDataPtr data = rgbData()->convertToFormat(VideoFrameFormat(VideoFrameFormat::YUYV, kSize));
    return data;
}

// Owns one uninitialised block that is 32-byte aligned for vector instructions. It is made inside
// the timing loops, so allocation and release count as they do for the frame type. The destructor
// frees the block, so a Buffer must not be copied.
struct Buffer
{
    explicit Buffer(size_t size)
    {
        void *p = nullptr;
        if (posix_memalign(&p, 32, size) != 0)
            std::abort();
        data = static_cast<uint8_t *>(p);
    }
    ~Buffer() { std::free(data); }
    uint8_t *data;
};

// Runs libyuv as the converter does: AVX2 off for the call.
struct Avx2Off
{
    // Passing -1 returns the complete set of CPU flags, from which only the AVX2 bit is cleared.
    // The flags are global to libyuv, so the destructor has to put them back or later benchmarks
    // would run without AVX2 too.
    Avx2Off() : flags(libyuv::TestCpuFlag(-1)) { libyuv::SetCpuFlags(flags & ~libyuv::kCpuHasAVX2); }
    ~Avx2Off() { libyuv::SetCpuFlags(flags); }
    int flags;
};

// Empty counterpart to Avx2Off: as the template argument it leaves libyuv's flags as they are.
struct FullFlags
{
};

constexpr int W = 1920;
constexpr int H = 1080;

// Shared body of the Kit_* benchmarks. The source frame is prepared by the caller, and each result
// is released at the end of its iteration, within the timed part.
void convertWithKit(benchmark::State &state, const VideoFrameDataPtr &source, VideoFrameFormat::PixelFormat target)
{
    for (auto _ : state) {
        VideoFrameDataPtr result = source->convertToFormat(VideoFrameFormat(target, kSize));
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

void Kit_RGB32ToNV12(benchmark::State &state) { convertWithKit(state, rgbData(), VideoFrameFormat::NV12); }
void Kit_RGB32ToI420(benchmark::State &state) { convertWithKit(state, rgbData(), VideoFrameFormat::YUV420P); }
void Kit_NV12ToRGB32(benchmark::State &state) { convertWithKit(state, nv12Data(), VideoFrameFormat::RGB32); }
void Kit_YUYVToNV12(benchmark::State &state) { convertWithKit(state, yuyvData(), VideoFrameFormat::NV12); }

template <typename Flags>
void Direct_RGB32ToNV12(benchmark::State &state)
{
    const uint8_t *src = rgbData()->bits(0);
    for (auto _ : state) {
        // Declared before the buffers, so the flags are restored after they are freed. Switching
        // the flags is part of the measured time.
        Flags flags;
        // Luma needs 2,073,600 bytes and chroma half of that. The chroma stride is still W,
        // because a row holds W / 2 pairs of two bytes.
        Buffer y(W * H), uv(W * H / 2);
        benchmark::DoNotOptimize(libyuv::ARGBToNV12(src, W * 4, y.data, W, uv.data, W, W, H));
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Flags>
void Direct_RGB32ToI420(benchmark::State &state)
{
    const uint8_t *src = rgbData()->bits(0);
    for (auto _ : state) {
        Flags flags;
        // U and V are quarter-size planes of 518,400 bytes, each with rows of 960 bytes.
        Buffer y(W * H), u(W * H / 4), v(W * H / 4);
        benchmark::DoNotOptimize(libyuv::ARGBToI420(src, W * 4, y.data, W, u.data, W / 2, v.data, W / 2, W, H));
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Flags>
void Direct_NV12ToRGB32(benchmark::State &state)
{
    // Plane 0 is luma and plane 1 the interleaved chroma. Both are read with a stride of W, which
    // requires rows without padding.
    const uint8_t *y = nv12Data()->bits(0);
    const uint8_t *uv = nv12Data()->bits(1);
    for (auto _ : state) {
        Flags flags;
        Buffer argb(W * H * 4);
        benchmark::DoNotOptimize(libyuv::NV12ToARGB(y, W, uv, W, argb.data, W * 4, W, H));
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Flags>
void Direct_YUYVToNV12(benchmark::State &state)
{
    const uint8_t *src = yuyvData()->bits(0);
    for (auto _ : state) {
        Flags flags;
        Buffer y(W * H), uv(W * H / 2);
        // YUYV packs two pixels into four bytes, hence the source stride of 3,840. NV12 keeps
        // chroma for every second row only, so its chroma plane has H / 2 rows.
        benchmark::DoNotOptimize(libyuv::YUY2ToNV12(src, W * 2, y.data, W, uv.data, W, W, H));
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(Kit_RGB32ToNV12)->Unit(benchmark::kMicrosecond);
// Name() replaces the default name with its template argument, so the three results of a
// conversion differ only in their prefix.
BENCHMARK_TEMPLATE(Direct_RGB32ToNV12, FullFlags)->Name("Direct_RGB32ToNV12")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Direct_RGB32ToNV12, Avx2Off)->Name("DirectNoAvx2_RGB32ToNV12")->Unit(benchmark::kMicrosecond);
BENCHMARK(Kit_RGB32ToI420)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Direct_RGB32ToI420, FullFlags)->Name("Direct_RGB32ToI420")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Direct_RGB32ToI420, Avx2Off)->Name("DirectNoAvx2_RGB32ToI420")->Unit(benchmark::kMicrosecond);
BENCHMARK(Kit_NV12ToRGB32)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Direct_NV12ToRGB32, FullFlags)->Name("Direct_NV12ToRGB32")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Direct_NV12ToRGB32, Avx2Off)->Name("DirectNoAvx2_NV12ToRGB32")->Unit(benchmark::kMicrosecond);
BENCHMARK(Kit_YUYVToNV12)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Direct_YUYVToNV12, FullFlags)->Name("Direct_YUYVToNV12")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(Direct_YUYVToNV12, Avx2Off)->Name("DirectNoAvx2_YUYVToNV12")->Unit(benchmark::kMicrosecond);
