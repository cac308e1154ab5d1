// CPU per 10 ms frame of the voice engine. Near end: the processing module (echo
// canceller, high-pass filter, noise suppression, gain control), the denoiser, Opus at
// 24 kbit/s and the conversation recording, against the bare webrtc-audio-processing,
// libspeexdsp and libopus calls and a plain mixing loop doing the same work. Far end:
// three streams through their jitter buffers, the mix and the echo canceller's reverse
// stream, against three bare Opus decodes, a plain sum and the bare reverse stream call.
// Each frame is 10 ms of real time: the share of it is the time per frame / 10000 us.
#include "RatioReporter.h"

#include "AudioEncoder.h"
#include "AudioFrame.h"
#include "impl/AudioPipeline.h"
#include "impl/FarEndNearEndAudioFramesMixer.h"
#include "voip/OpusFrameEvent.h"

#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

#include <opus.h>
#include <speex/speex_preprocess.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;
using voip_handler_impl::AudioPipeline;
using voip_handler_impl::FarEndNearEndAudioFramesMixer;

namespace {

// The sizes below follow from these formats: 10 ms at 48 kHz is 480 samples per channel, so a
// 16-bit frame takes 960 bytes in mono and 1920 in stereo. A change of rate or channel count has
// to be carried through the buffer sizes and loop bounds of all four benchmarks.
const AudioFrameFormat Mono48k(AudioFrameFormat::Int16, 48000, 1);
const AudioFrameFormat Stereo48k(AudioFrameFormat::Int16, 48000, 2);
const AudioProcessingOptions Processing(true, true, 30, 4, true, true, 1, true);
constexpr int Frames = 100; // one second of input, cycled

// A voice-like signal: harmonics of 150 Hz, four syllables a second, with some noise.
QList<QByteArray> voiceFrames()
{
    QList<QByteArray> frames;
    // The fixed start value makes each call return the same bytes, so an engine benchmark and its
    // bare counterpart work on equal input.
    unsigned seed = 1;
    for (int f = 0; f < Frames; ++f) {
        QByteArray bytes(960, Qt::Uninitialized);
        for (int i = 0; i < 480; ++i) {
            // Time runs on across frames: sample 0 of frame 1 is at 0.01 s. After 100 frames it
            // reaches 1.0 s, where the 150 Hz harmonics and the 4 Hz envelope have all finished
            // whole cycles, so the tone has no jump when the frames are cycled.
            const double t = double(f * 480 + i) / 48000.0;
            double v = 0.0;
            for (int h = 1; h < 8; ++h)
                v += std::sin(2.0 * M_PI * 150.0 * h * t) / h;
            // The envelope swings between 0 and 0.3, which gives the syllables silent gaps between
            // them.
            v *= 0.15 * (1.0 + std::sin(2.0 * M_PI * 4.0 * t));
            seed = seed * 1103515245u + 12345u;
            // Bits 16 to 30 of the generator give 0 to 32767; divided by 16384 and less 1 that is
            // -1 to just under 1, so the noise stays within 0.01 of the tone.
            v += 0.01 * (double((seed >> 16) & 0x7fff) / 16384.0 - 1.0);
            const auto s = qint16(std::clamp(v, -1.0, 1.0) * 32767.0);
            std::memcpy(bytes.data() + i * 2, &s, 2);
        }
        frames.append(bytes);
    }
    return frames;
}

// Encodes the voice signal before any timing starts. The seed rotates the start by 17 frames, so
// streams 0, 1 and 2 begin at frames 0, 17 and 34 and the mix does not add three identical
// signals. One encoder takes the frames in order, because Opus carries state from packet to
// packet.
QList<QByteArray> opusPackets(int seed)
{
    std::unique_ptr<av_media_kit::AudioEncoder> encoder(av_media_kit::AudioEncoder::createImpl(Mono48k, true));
    encoder->setTargetBitrate(24000);
    QList<QByteArray> packets;
    const QList<QByteArray> frames = voiceFrames();
    for (int i = 0; i < Frames; ++i)
        packets.append(encoder->encode(AudioFrame(Mono48k, frames[(i + seed * 17) % Frames])).m_data);
    return packets;
}

// Only the loop over state is timed; the signal, the pipeline and the encoder are set up before it
// and keep their state across iterations. The frame goes through the pipeline first, and the same
// object is then encoded and recorded.
void BM_NearEnd_Engine(benchmark::State &state)
{
    const QList<QByteArray> frames = voiceFrames();
    AudioPipeline pipeline(Processing);
    pipeline.setStreamDelayMs(40);
    std::unique_ptr<av_media_kit::AudioEncoder> encoder(av_media_kit::AudioEncoder::createImpl(Mono48k, true));
    encoder->setTargetBitrate(24000);
    FarEndNearEndAudioFramesMixer recording;
    const AudioFrame speaker(Stereo48k, QByteArray(1920, '\0'));
    int i = 0;
    for (auto _ : state) {
        AudioFrame frame(Mono48k, frames[i++ % Frames]);
        pipeline.processNearEndAudioFrame(frame);
        benchmark::DoNotOptimize(encoder->encode(frame).m_data.constData());
        benchmark::DoNotOptimize(frame.volume());
        recording.appendNearEndAudioFrame(frame);
        recording.appendFarEndAudioFrame(speaker);
    }
}

// The counterpart of BM_NearEnd_Engine, with the same input, 40 ms stream delay and 24 kbit/s
// bitrate. Settings changed on one side have to change on the other, or the ratio no longer
// compares equal work.
void BM_NearEnd_BareCalls(benchmark::State &state)
{
    const QList<QByteArray> frames = voiceFrames();
    webrtc::Config config;
    // The config takes ownership of the objects passed to Set, so they are not deleted here.
    config.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    config.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    config.Set<webrtc::ExperimentalAgc>(new webrtc::ExperimentalAgc(false));
    std::unique_ptr<webrtc::AudioProcessing> apm(webrtc::AudioProcessing::Create(config));
    webrtc::ProcessingConfig streams;
    streams.input_stream() = webrtc::StreamConfig(48000, 1);
    streams.output_stream() = webrtc::StreamConfig(48000, 1);
    streams.reverse_input_stream() = webrtc::StreamConfig(48000, 2);
    streams.reverse_output_stream() = webrtc::StreamConfig(48000, 2);
    apm->Initialize(streams);
    apm->high_pass_filter()->Enable(true);
    apm->echo_cancellation()->Enable(true);
    apm->noise_suppression()->set_level(webrtc::NoiseSuppression::kModerate);
    apm->noise_suppression()->Enable(true);
    apm->gain_control()->set_mode(webrtc::GainControl::kAdaptiveDigital);
    apm->gain_control()->set_compression_gain_db(30);
    apm->gain_control()->enable_limiter(true);
    apm->gain_control()->Enable(true);
    // The state is bound to a block of 480 samples, so each speex_preprocess_run call has to be
    // given exactly that many.
    SpeexPreprocessState *speex = speex_preprocess_state_init(480, 48000);
    int on = 1;
    speex_preprocess_ctl(speex, SPEEX_PREPROCESS_SET_DENOISE, &on);
    int error = 0;
    OpusEncoder *opus = opus_encoder_create(48000, 1, OPUS_APPLICATION_VOIP, &error);
    opus_encoder_ctl(opus, OPUS_SET_BITRATE(24000));
    opus_encoder_ctl(opus, OPUS_SET_COMPLEXITY(10));
    // Opus spends bits on in-band error correction only when the expected loss is above zero, so
    // this setting needs the loss percentage that follows.
    opus_encoder_ctl(opus, OPUS_SET_INBAND_FEC(1));
    opus_encoder_ctl(opus, OPUS_SET_PACKET_LOSS_PERC(12));
    // Ample room: at 24 kbit/s a 10 ms packet is about 24000 / 8 * 0.01 = 30 bytes.
    std::vector<unsigned char> packet(4096);
    // Ten stereo frames used as a ring. The last slot starts at 9 * 960 = 8640 and ends at 9599,
    // the last element.
    std::vector<qint16> recording(960 * 10);
    webrtc::AudioFrame block;
    int i = 0;
    for (auto _ : state) {
        block.samples_per_channel_ = 480;
        block.sample_rate_hz_ = 48000;
        block.num_channels_ = 1;
        // The calls below work in place on the block, so the input is copied in afresh each time
        // and the source frames stay intact for the next cycle.
        std::memcpy(block.data_, frames[i++ % Frames].constData(), 960);
        // With echo cancellation on, the module expects the delay to be set before each
        // ProcessStream call, not once at the start.
        apm->set_stream_delay_ms(40);
        apm->ProcessStream(&block);
        speex_preprocess_run(speex, block.data_);
        benchmark::DoNotOptimize(opus_encode(opus, block.data_, 480, packet.data(), opus_int32(packet.size())));
        // The recording: the frame in stereo, mixed with a silent speaker frame.
        qint16 *out = recording.data() + (i % 10) * 960;
        for (int s = 0; s < 480; ++s) {
            // No clamp is needed: the largest magnitude, 32768 * 0.475, rounds to 15565 and fits
            // 16 bits.
            const auto v = qint16(std::lround(float(block.data_[s]) * 0.475f));
            out[2 * s] = v;
            out[2 * s + 1] = v;
        }
        benchmark::ClobberMemory();
    }
    opus_encoder_destroy(opus);
    speex_preprocess_state_destroy(speex);
}

void BM_FarEnd_Engine(benchmark::State &state)
{
    const QList<QByteArray> streams[] = {opusPackets(0), opusPackets(1), opusPackets(2)};
    AudioPipeline pipeline(Processing);
    quint16 sequenceNumber = 0;
    quint32 timestamp = 0;
    double level = 0.0;
    for (auto _ : state) {
        for (int s = 0; s < 3; ++s) {
            // Each stream keeps its own pair of numbers for the whole run, from 1 and 1000 up to 3
            // and 1002, which keeps the three apart.
            const client_server_protocol::OpusFrameEvent event(
                s + 1, 1000 + s, OmbrixAudioFrame(streams[s][sequenceNumber % Frames], sequenceNumber, timestamp));
            pipeline.processFarEndAudioFrameEvent(event, &level);
        }
        // Both counters advance once all three streams have delivered, so packets of one round
        // share them. The timestamp counts samples, 480 per 10 ms. The sequence number wraps from
        // 65535 to 0 after 65536 frames, about 11 minutes of audio.
        ++sequenceNumber;
        timestamp += 480;
        // One mixed frame is taken for each round of packets put in, so input and output keep the
        // same pace.
        benchmark::DoNotOptimize(pipeline.nextFarEndAudioFrame().m_data.constData());
    }
}

void BM_FarEnd_BareCalls(benchmark::State &state)
{
    const QList<QByteArray> streams[] = {opusPackets(0), opusPackets(1), opusPackets(2)};
    webrtc::Config config;
    config.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    config.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    config.Set<webrtc::ExperimentalAgc>(new webrtc::ExperimentalAgc(false));
    std::unique_ptr<webrtc::AudioProcessing> apm(webrtc::AudioProcessing::Create(config));
    webrtc::ProcessingConfig processing;
    processing.input_stream() = webrtc::StreamConfig(48000, 1);
    processing.output_stream() = webrtc::StreamConfig(48000, 1);
    processing.reverse_input_stream() = webrtc::StreamConfig(48000, 2);
    processing.reverse_output_stream() = webrtc::StreamConfig(48000, 2);
    apm->Initialize(processing);
    apm->high_pass_filter()->Enable(true);
    apm->echo_cancellation()->Enable(true);
    apm->noise_suppression()->Enable(true);
    apm->gain_control()->set_mode(webrtc::GainControl::kAdaptiveDigital);
    apm->gain_control()->Enable(true);
    int error = 0;
    OpusDecoder *decoders[3];
    // One decoder per stream, since a decoder predicts from the earlier packets of its own stream.
    // They are opened with two channels although the packets are mono; Opus then writes the signal
    // to both, 960 values per frame.
    for (OpusDecoder *&decoder : decoders)
        decoder = opus_decoder_create(48000, 2, &error);
    // 5760 samples per channel are 120 ms at 48 kHz, the longest Opus packet.
    std::vector<opus_int16> decoded(5760 * 2);
    // Wider than the samples, because three of them can reach 3 * 32767 = 98301.
    std::vector<opus_int32> sum(960);
    webrtc::AudioFrame mix;
    int i = 0;
    for (auto _ : state) {
        std::fill(sum.begin(), sum.end(), 0);
        for (int s = 0; s < 3; ++s) {
            const QByteArray &packet = streams[s][i % Frames];
            const int samples = opus_decode(decoders[s], reinterpret_cast<const unsigned char *>(packet.constData()),
                                            opus_int32(packet.size()), decoded.data(), 5760, 0);
            // The decoder returns samples per channel, hence the doubling. A negative error code
            // ends the loop at once and adds nothing; the second bound keeps a longer packet
            // inside the sum.
            for (int k = 0; k < samples * 2 && k < 960; ++k)
                sum[size_t(k)] += decoded[size_t(k)];
        }
        ++i;
        mix.samples_per_channel_ = 480;
        mix.sample_rate_hz_ = 48000;
        mix.num_channels_ = 2;
        // Brings the sum back to 16 bits by saturation: 20000 + 15000 + 3000 = 38000 becomes 32767
        // instead of wrapping to a negative value.
        for (int k = 0; k < 960; ++k)
            mix.data_[k] = qint16(std::clamp(sum[size_t(k)], -32768, 32767));
        apm->ProcessReverseStream(&mix);
        benchmark::DoNotOptimize(mix.data_[0]);
    }
    for (OpusDecoder *decoder : decoders)
        opus_decoder_destroy(decoder);
}

BENCHMARK(BM_NearEnd_Engine);
BENCHMARK(BM_NearEnd_BareCalls);
BENCHMARK(BM_FarEnd_Engine);
BENCHMARK(BM_FarEnd_BareCalls);

} // namespace

int main(int argc, char **argv)
{
    // Each entry holds a label and two benchmark names, spelled as BENCHMARK registers them.
    // Renaming a benchmark function means changing its string here too.
    RatioReporter reporter({
        {"near end per 10 ms frame: engine / bare calls", "BM_NearEnd_Engine", "BM_NearEnd_BareCalls"},
        {"far end per 10 ms frame, three streams: engine / bare calls", "BM_FarEnd_Engine", "BM_FarEnd_BareCalls"},
    });
    return reporter.run(argc, argv);
}
