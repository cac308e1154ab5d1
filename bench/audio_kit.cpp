// The audio endpoint's resampler on 10 ms frames against the same swr_convert calls made
// directly (same converter set-up, preallocated output), and its ring buffer's write and
// read of 10 ms blocks against memcpy into and out of a preallocated buffer.
#include "RatioReporter.h"

#include "AudioFrame.h"
#include "audio_devices/impl/AudioFramesResampler.h"
#include "audio_devices/impl/RingBuffer.h"

#include <benchmark/benchmark.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <cstring>
#include <vector>

using audio_kit_impl::AudioFramesResampler;
using audio_kit_impl::RingBuffer;
using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace {

// One conversion described twice: the AudioFrameFormat pair is for the resampler, the
// AVSampleFormat pair for the direct calls. Both must name the same sample types, or the two
// benchmarks would time different work.
struct Conversion
{
    AudioFrameFormat input;
    AudioFrameFormat output;
    AVSampleFormat inputAv;
    AVSampleFormat outputAv;
    double volume;
};

// Changes both rate and sample type: 160 input frames become about 480 for every 10 ms.
const Conversion MicrophoneToVoice{AudioFrameFormat(AudioFrameFormat::Int32, 16000, 1),
                                   AudioFrameFormat(AudioFrameFormat::Int16, 48000, 1), AV_SAMPLE_FMT_S32,
                                   AV_SAMPLE_FMT_S16, 1.0};
// The rate stays at 48 kHz, so the work is the sample type and the gain of 0.8.
const Conversion StereoToNative{AudioFrameFormat(AudioFrameFormat::Int16, 48000, 2),
                                AudioFrameFormat(AudioFrameFormat::Int32, 48000, 2), AV_SAMPLE_FMT_S16,
                                AV_SAMPLE_FMT_S32, 0.8};

// 10 ms of a 440 Hz tone at half scale.
QByteArray tenMilliseconds(const AudioFrameFormat &format)
{
    // Exact for the rates used here: 16000 gives 160 frames and 48000 gives 480.
    const int frames = format.m_sampleRate / 100;
    // May start uninitialized, because the loops below write every sample.
    QByteArray bytes(frames * format.bytesPerFrame(), Qt::Uninitialized);
    for (int i = 0; i < frames; ++i) {
        const double v = 0.5 * std::sin(2.0 * M_PI * 440.0 * i / format.m_sampleRate);
        for (int c = 0; c < format.m_channelCount; ++c) {
            // Samples are interleaved. For stereo Int16, frame 3 of channel 1 starts at byte (3 *
            // 2 + 1) * 2 = 14.
            char *at = bytes.data() + (i * format.m_channelCount + c) * format.bytesPerSample();
            // Every format other than Int16 is written as 4-byte integers, so a new sample type
            // needs its own branch.
            if (format.m_sampleFormat == AudioFrameFormat::Int16) {
                const qint16 s = qint16(v * 32767);
                std::memcpy(at, &s, 2);
            } else {
                const qint32 s = qint32(v * 2147483647.0);
                std::memcpy(at, &s, 4);
            }
        }
    }
    return bytes;
}

void resampler(benchmark::State &state, const Conversion &conversion)
{
    // Built outside the timed loop, so set-up cost is not measured.
    AudioFramesResampler resampler(conversion.input, conversion.output, conversion.volume);
    if (!resampler.isValid()) {
        state.SkipWithError("resampler not valid");
        return;
    }
    const AudioFrame frame(conversion.input, tenMilliseconds(conversion.input));
    for (auto _ : state) {
        resampler.resample(frame);
        // One input frame may yield no output frame, one or several. Draining until the null frame
        // keeps output from piling up across iterations.
        for (AudioFrame out = resampler.nextAudioFrame(); !out.m_isNull; out = resampler.nextAudioFrame())
            benchmark::DoNotOptimize(out.m_data.constData());
    }
}

// The converter set up as the resampler does it, called the way it calls it.
void directSwr(benchmark::State &state, const Conversion &conversion)
{
    AVChannelLayout inputLayout;
    AVChannelLayout outputLayout;
    av_channel_layout_default(&inputLayout, conversion.input.m_channelCount);
    av_channel_layout_default(&outputLayout, conversion.output.m_channelCount);
    // Must start as null, which makes swr_alloc_set_opts2 allocate a new context.
    SwrContext *swr = nullptr;
    swr_alloc_set_opts2(&swr, &outputLayout, conversion.outputAv, conversion.output.m_sampleRate, &inputLayout,
                        conversion.inputAv, conversion.input.m_sampleRate, 0, nullptr);
    // The gain options take effect in swr_init, so they have to be set before it. At volume 1.0
    // they are left alone, and no gain is asked of the converter.
    if (conversion.volume != 1.0) {
        av_opt_set_double(swr, "rematrix_volume", conversion.volume, 0);
        av_opt_set_double(swr, "rematrix_maxval", 1.0, 0);
    }
    if (swr_init(swr) != 0) {
        state.SkipWithError("swr_init failed");
        return;
    }
    const QByteArray input = tenMilliseconds(conversion.input);
    const int inputFrames = conversion.input.m_sampleRate / 100;
    // Room for 4096 frames, against about 480 that 10 ms yields at 48 kHz. It is allocated once,
    // so the loop times no allocation.
    std::vector<uint8_t> output(size_t(4096) * size_t(conversion.output.bytesPerFrame()));
    for (auto _ : state) {
        // Both sample types are packed, with all channels interleaved in one plane, so a single
        // pointer is enough even for stereo.
        const uint8_t *in[1] = {reinterpret_cast<const uint8_t *>(input.constData())};
        uint8_t *out[1] = {output.data()};
        // An upper bound that includes samples the converter still holds from earlier calls, hence
        // asked for again in each iteration.
        const int capacity = swr_get_out_samples(swr, inputFrames);
        benchmark::DoNotOptimize(swr_convert(swr, out, capacity, in, inputFrames));
        // Makes the compiler treat the output as read, so the writes to it count as needed.
        benchmark::ClobberMemory();
    }
    swr_free(&swr);
}

void BM_Resampler_16kMonoInt32To48kMonoInt16(benchmark::State &state)
{
    resampler(state, MicrophoneToVoice);
}
void BM_DirectSwr_16kMonoInt32To48kMonoInt16(benchmark::State &state)
{
    directSwr(state, MicrophoneToVoice);
}
void BM_Resampler_48kStereoInt16ToInt32Volume08(benchmark::State &state)
{
    resampler(state, StereoToNative);
}
void BM_DirectSwr_48kStereoInt16ToInt32Volume08(benchmark::State &state)
{
    directSwr(state, StereoToNative);
}

// 10 ms of 48 kHz stereo Int32, the playback native format: 3840 bytes.
constexpr int BlockBytes = 3840;
constexpr int RingBytes = 20 * BlockBytes; // 200 ms, the largest ring

void BM_RingWriteRead10Ms(benchmark::State &state)
{
    RingBuffer ring(RingBytes);
    std::vector<char> in(BlockBytes, 'a');
    std::vector<char> out(BlockBytes);
    // Kept half full; the blocks wrap around the end of the storage now and then.
    for (int i = 0; i < 10; ++i)
        ring.write(in.data(), BlockBytes);
    for (auto _ : state) {
        // Writing before reading takes the fill from 10 blocks to 11 and back, 42240 of 76800
        // bytes at the peak, so the ring neither fills up nor runs empty.
        benchmark::DoNotOptimize(ring.write(in.data(), BlockBytes));
        benchmark::DoNotOptimize(ring.read(out.data(), BlockBytes));
        benchmark::ClobberMemory();
    }
}

// The baseline for the ring: the same two copies per iteration with no bookkeeping beyond an
// offset.
void BM_MemcpyWriteRead10Ms(benchmark::State &state)
{
    std::vector<char> buffer(RingBytes);
    std::vector<char> in(BlockBytes, 'a');
    std::vector<char> out(BlockBytes);
    size_t offset = 0;
    for (auto _ : state) {
        std::memcpy(buffer.data() + offset, in.data(), BlockBytes);
        // Without this barrier between the copies the compiler could pass the input straight to
        // the output and skip the buffer.
        benchmark::ClobberMemory();
        std::memcpy(out.data(), buffer.data() + offset, BlockBytes);
        benchmark::ClobberMemory();
        // Moves on one block at a time so that the copies walk through memory as a ring's would.
        // The offset runs 0, 3840, up to 69120 and then returns to 0, and the last copy ends at
        // byte 72960, inside the buffer.
        offset = (offset + BlockBytes) % (RingBytes - BlockBytes);
    }
}

// The reporter finds results by these exact names. Renaming a function, or adding an argument that
// extends its reported name, needs the same change in main, or its ratio is not printed.
BENCHMARK(BM_Resampler_16kMonoInt32To48kMonoInt16);
BENCHMARK(BM_DirectSwr_16kMonoInt32To48kMonoInt16);
BENCHMARK(BM_Resampler_48kStereoInt16ToInt32Volume08);
BENCHMARK(BM_DirectSwr_48kStereoInt16ToInt32Volume08);
BENCHMARK(BM_RingWriteRead10Ms);
BENCHMARK(BM_MemcpyWriteRead10Ms);

} // namespace

int main(int argc, char **argv)
{
    // Each row holds the label, the measured benchmark and its baseline, so 1.25 means the
    // measured code took a quarter longer. A ratio is printed only when both of its benchmarks
    // ran, so a command-line filter can leave some out.
    RatioReporter reporter({
        {"resampler / swr_convert, 16 kHz mono Int32 to 48 kHz mono Int16", "BM_Resampler_16kMonoInt32To48kMonoInt16",
         "BM_DirectSwr_16kMonoInt32To48kMonoInt16"},
        {"resampler / swr_convert, 48 kHz stereo Int16 to Int32 at 0.8", "BM_Resampler_48kStereoInt16ToInt32Volume08",
         "BM_DirectSwr_48kStereoInt16ToInt32Volume08"},
        {"ring / memcpy, 10 ms write and read", "BM_RingWriteRead10Ms", "BM_MemcpyWriteRead10Ms"},
    });
    return reporter.run(argc, argv);
}
