/*
 * Feeds the mixer constant-valued sources and checks the mixed samples, so that each expected sum
 * can be worked out by hand. Sources are registered by pointer and asked for 10 ms of audio on
 * every mix, with the channel count chosen per call. The limiter keeps its gain between mixes, so
 * its test depends on the order in which sources are added and mixed.
 */
#include "impl/AudioMixer.h"

#include <webrtc/modules/interface/module_common_types.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using voip_handler_impl::AudioMixer;
using Info = AudioMixer::Source::AudioFrameInfo;

namespace {

// A source answering with a constant frame of its channel count, or the given info.
class ConstantSource : public AudioMixer::Source
{
public:
    ConstantSource(qint16 value, int channels, Info info = Info::kNormal)
        : m_value(value)
        , m_channels(channels)
        , m_info(info)
    {
    }

    Info GetAudioFrameWithInfo(int sample_rate_hz, webrtc::AudioFrame *frame) override
    {
        // Counted before the answer is given, so tests can tell a source that was asked and left
        // out from one that was never asked.
        ++calls;
        // A hundredth of a second: 48000 / 100 = 480 samples per channel, hence 960 interleaved
        // values in data_ for stereo.
        frame->samples_per_channel_ = size_t(sample_rate_hz / 100);
        frame->sample_rate_hz_ = sample_rate_hz;
        frame->num_channels_ = m_channels;
        std::fill_n(frame->data_, frame->samples_per_channel_ * size_t(m_channels), m_value);
        return m_info;
    }
    // Sources with equal values share this number. The muted and failing sources below both return
    // 9999 and both still have to be asked, so the mixer must not treat them as one.
    int Ssrc() const override { return m_value; }
    int PreferredSampleRate() const override { return 48000; }

    int calls = 0;

private:
    qint16 m_value;
    int m_channels;
    Info m_info;
};

struct MixCase
{
    const char *name;
    QList<qint16> normal;
    // Read only when withinRange is true; a limited sum is checked for its range instead of one
    // exact value.
    qint16 expectedFirst;
    bool withinRange;
};

TEST(AudioMixerTest, SumsTheSourcesThatDeliverAudio)
{
    const MixCase cases[] = {
        {"one source unchanged", {12345}, 12345, true},
        {"two summed", {1000, 2000}, 3000, true},
        {"opposite signs cancel", {20000, -20000}, 0, true},
        // Beyond 16 bits the limiter holds the sum in range instead of wrapping.
        {"overflow limited", {30000, 30000}, 0, false},
    };
    for (const MixCase &c : cases) {
        // The mixer gets raw pointers, and holding the sources by unique_ptr keeps those addresses
        // valid when the vector grows.
        std::vector<std::unique_ptr<ConstantSource>> sources;
        AudioMixer mixer;
        for (const qint16 value : c.normal) {
            sources.push_back(std::make_unique<ConstantSource>(value, 2));
            mixer.AddSource(sources.back().get());
        }
        // Muted and failing sources are asked but add nothing.
        ConstantSource muted(9999, 2, Info::kMuted);
        ConstantSource failing(9999, 2, Info::kError);
        mixer.AddSource(&muted);
        mixer.AddSource(&failing);
        webrtc::AudioFrame frame;
        ASSERT_TRUE(mixer.Mix(2, &frame)) << c.name;
        EXPECT_EQ(frame.samples_per_channel_, 480u);
        EXPECT_EQ(frame.num_channels_, 2);
        EXPECT_EQ(frame.sample_rate_hz_, 48000);
        EXPECT_EQ(muted.calls, 1);
        EXPECT_EQ(failing.calls, 1);
        if (c.withinRange) {
            EXPECT_EQ(frame.data_[0], c.expectedFirst) << c.name;
            // Index 959 is the last value of 2 * 480, so the sum has to hold from the start of the
            // frame to its end.
            EXPECT_EQ(frame.data_[959], c.expectedFirst) << c.name;
        } else {
            // Positive and no wrap-around into negative values anywhere.
            const auto [low, high] = std::minmax_element(frame.data_, frame.data_ + 960);
            // 30000 + 30000 = 60000 would wrap to 60000 - 65536 = -5536 in 16 bits, so a sample at
            // or below zero gives a missing limiter away.
            EXPECT_GT(*low, 0) << c.name;
            EXPECT_LE(*high, 32767) << c.name;
        }
    }
}

TEST(AudioMixerTest, NothingDeliveredIsSilence)
{
    AudioMixer mixer;
    webrtc::AudioFrame frame;
    EXPECT_FALSE(mixer.Mix(2, &frame));
    ConstantSource muted(5, 1, Info::kMuted);
    mixer.AddSource(&muted);
    // A source that delivers nothing counts like no source at all, but the frame is still filled
    // with zeros, so a caller that plays it anyway gets silence and not old samples.
    EXPECT_FALSE(mixer.Mix(2, &frame));
    EXPECT_TRUE(std::all_of(frame.data_, frame.data_ + 960, [](qint16 s) { return s == 0; }));
    // Adding the same source twice is refused and the count stays at 1; otherwise it would be
    // asked twice per mix, and one removal might not be enough.
    EXPECT_FALSE(mixer.AddSource(&muted));
    EXPECT_EQ(mixer.sourceCount(), 1);
    mixer.RemoveSource(&muted);
    EXPECT_EQ(mixer.sourceCount(), 0);
}

TEST(AudioMixerTest, ChannelCountsAreMatched)
{
    ConstantSource mono(1000, 1);
    ConstantSource stereo(3000, 2);
    AudioMixer mixer;
    mixer.AddSource(&mono);
    mixer.AddSource(&stereo);
    webrtc::AudioFrame frame;
    ASSERT_TRUE(mixer.Mix(2, &frame));
    // The mono value is copied to both channels, so each holds 1000 + 3000 = 4000.
    EXPECT_EQ(frame.data_[0], 4000);
    EXPECT_EQ(frame.data_[1], 4000);
    ASSERT_TRUE(mixer.Mix(1, &frame));
    EXPECT_EQ(frame.num_channels_, 1);
    // Going down to mono averages the two stereo channels, giving 3000 and again a sum of 4000.
    // Adding them would give 7000.
    EXPECT_EQ(frame.data_[0], 4000);
}

// A sum beyond range is held down for a while and then released gradually, without a
// jump back to full gain.
TEST(AudioMixerTest, LimiterGainRecoversSmoothly)
{
    ConstantSource a(30000, 2);
    ConstantSource b(30000, 2);
    // Joins later to bring the sum from 60000 down to 30000, which fits in 16 bits. Any lowering
    // seen after that comes from gain left over from the overload.
    ConstantSource quieter(-30000, 2, Info::kNormal);
    AudioMixer mixer;
    mixer.AddSource(&a);
    mixer.AddSource(&b);
    webrtc::AudioFrame frame;
    ASSERT_TRUE(mixer.Mix(2, &frame));
    mixer.AddSource(&quieter);
    // The sum is 30000 now: the first frames stay below it while the gain recovers.
    ASSERT_TRUE(mixer.Mix(2, &frame));
    // The last value of the frame is taken because the gain may change within a frame, and this is
    // where it has recovered furthest.
    const qint16 first = frame.data_[959];
    EXPECT_LT(first, 25000);
    qint16 last = first;
    // 200 mixes are two seconds of audio. The level may never drop from one frame to the next and
    // has to end within 10 of the full 30000.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(mixer.Mix(2, &frame));
        EXPECT_GE(frame.data_[959], last);
        last = frame.data_[959];
    }
    EXPECT_GE(last, 29990);
    EXPECT_LE(last, 30000);
}

} // namespace
