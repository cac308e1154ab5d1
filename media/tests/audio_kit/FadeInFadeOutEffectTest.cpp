#include "CaseName.h"

#include "audio_devices/impl/FadeInFadeOutEffect.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using audio_kit_impl::FadeInFadeOutEffect;
using av_media_kit::AudioFrameFormat;

namespace {

using audio_kit_test::PrintTo;

const AudioFrameFormat Stereo32(AudioFrameFormat::Int32, 48000, 2);
constexpr qint32 Full = 1 << 30;

std::vector<qint32> constantBlock(int frames, qint32 value = Full)
{
    return std::vector<qint32>(size_t(frames) * 2, value);
}

// The gain each frame got, from its left sample.
double gainOf(const std::vector<qint32> &block, int frame, qint32 value = Full)
{
    return double(block[size_t(frame) * 2]) / value;
}

// One block handed to the effect and the gain ramp it must get.
struct Block
{
    bool isLastData;
    double firstGain; // -1: left unchanged
    double lastGain;
};

struct FadeCase
{
    const char *name;
    std::vector<Block> blocks;
};

class FadeSequenceTest : public testing::TestWithParam<FadeCase>
{
};

// 480-frame stereo Int32 blocks (3840 bytes): a fade runs over one whole block, in steps
// of 1/480, so a fade-in ends at 479/480 and a fade-out starts at 1.
TEST_P(FadeSequenceTest, RampsOverOneBlock)
{
    FadeInFadeOutEffect effect(Stereo32);
    const std::vector<Block> &blocks = GetParam().blocks;
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<qint32> block = constantBlock(480);
        effect.process(block.data(), 3840, blocks[i].isLastData);
        if (blocks[i].firstGain < 0) {
            EXPECT_EQ(block, constantBlock(480));
            continue;
        }
        EXPECT_DOUBLE_EQ(gainOf(block, 0), blocks[i].firstGain);
        EXPECT_NEAR(gainOf(block, 479), blocks[i].lastGain, 1e-8);
        // Both channels of a frame get the same gain.
        EXPECT_EQ(block[958], block[959]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FadeSequenceTest,
    testing::Values(FadeCase{"FirstBlockFadesIn", {{false, 0.0, 479.0 / 480}, {false, -1, -1}}},
                    // The first block is only faded in, even when it is the last data.
                    FadeCase{"FirstAndLastOnlyFadesIn", {{true, 0.0, 479.0 / 480}, {false, -1, -1}}},
                    FadeCase{"GapFadesOutThenIn",
                             {{false, 0.0, 479.0 / 480}, {false, -1, -1}, {true, 1.0, 1.0 / 480},
                              {false, 0.0, 479.0 / 480}}},
                    FadeCase{"RepeatedLastDataAlternates",
                             {{false, 0.0, 479.0 / 480}, {true, 1.0, 1.0 / 480}, {true, 0.0, 479.0 / 480},
                              {true, 1.0, 1.0 / 480}}}),
    [](const testing::TestParamInfo<FadeCase> &info) { return std::string(info.param.name); });

TEST(FadeInFadeOutEffectTest, EmptyOrPartialBlocksChangeNothing)
{
    FadeInFadeOutEffect effect(Stereo32);
    std::vector<qint32> block = constantBlock(1);
    effect.process(block.data(), 0, false);
    effect.process(block.data(), 7, false); // less than one frame
    EXPECT_EQ(block, constantBlock(1));
    // The fade-in is still pending.
    std::vector<qint32> next = constantBlock(2);
    effect.process(next.data(), 16, false);
    EXPECT_EQ(gainOf(next, 0), 0.0);
    EXPECT_DOUBLE_EQ(gainOf(next, 1), 0.5);
}

TEST(FadeInFadeOutEffectTest, IntegersAreTruncatedFloatsScaled)
{
    // Four mono frames: gains 0, 1/4, 1/2, 3/4.
    {
        FadeInFadeOutEffect effect(AudioFrameFormat(AudioFrameFormat::Int16, 48000, 1));
        qint16 samples[4] = {1001, 1001, -1001, -1001};
        effect.process(samples, sizeof samples, false);
        EXPECT_EQ(samples[0], 0);
        EXPECT_EQ(samples[1], 250);   // 250.25
        EXPECT_EQ(samples[2], -500);  // -500.5 towards zero
        EXPECT_EQ(samples[3], -750);  // -750.75 towards zero
    }
    {
        FadeInFadeOutEffect effect(AudioFrameFormat(AudioFrameFormat::Float, 48000, 1));
        float samples[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        effect.process(samples, sizeof samples, false);
        EXPECT_FLOAT_EQ(samples[3], 0.75f);
    }
    {
        // Planar layouts are left alone.
        FadeInFadeOutEffect effect(AudioFrameFormat(AudioFrameFormat::FloatP, 48000, 1));
        float samples[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        effect.process(samples, sizeof samples, false);
        EXPECT_FLOAT_EQ(samples[0], 1.0f);
    }
}

} // namespace
