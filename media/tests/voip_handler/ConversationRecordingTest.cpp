#include "impl/FarEndNearEndAudioFramesMixer.h"

#include "VoiceTestSignals.h"

#include <gtest/gtest.h>

using voip_handler_impl::FarEndNearEndAudioFramesMixer;
using namespace voip_test;

namespace {

class ConversationRecordingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&mixer, &FarEndNearEndAudioFramesMixer::nextAudioFramePcmDataAvailable,
                         [this](const QByteArray &chunk) { chunks.append(chunk); });
    }

    FarEndNearEndAudioFramesMixer mixer;
    QList<QByteArray> chunks;
};

// Speaker frames alone (talking off) are recorded unmixed at full level; the first chunk
// of 100 ms (19200 bytes) leaves with the tenth frame.
TEST_F(ConversationRecordingTest, FirstChunkAfterTenSpeakerFrames)
{
    for (int i = 0; i < 9; ++i)
        mixer.appendFarEndAudioFrame(constantFrame(Stereo48k, qint16(1000 + i)));
    EXPECT_TRUE(chunks.isEmpty());
    EXPECT_EQ(mixer.pendingPcmBytes(), 9 * 1920);
    mixer.appendFarEndAudioFrame(constantFrame(Stereo48k, 1009));
    ASSERT_EQ(chunks.size(), 1);
    ASSERT_EQ(chunks[0].size(), 19200);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(sampleAt(chunks[0], i * 960 + 1), 1000 + i) << i;
    EXPECT_EQ(mixer.pendingPcmBytes(), 0);
}

// Six microphone frames without a speaker frame between them go into the recording
// unmixed (in stereo), oldest first, and leave the queue empty.
TEST_F(ConversationRecordingTest, SixMicrophoneFramesAreFlushedUnmixed)
{
    for (int i = 0; i < 5; ++i)
        mixer.appendNearEndAudioFrame(constantFrame(Mono48k, qint16(100 * (i + 1))));
    EXPECT_EQ(mixer.waitingNearEndFrameCount(), 5);
    EXPECT_EQ(mixer.pendingPcmBytes(), 0);
    mixer.appendNearEndAudioFrame(constantFrame(Mono48k, 600));
    EXPECT_EQ(mixer.waitingNearEndFrameCount(), 0);
    ASSERT_EQ(mixer.pendingPcmBytes(), 6 * 1920);

    // Four speaker frames complete the chunk: 60 ms of microphone, then 40 ms of speaker.
    for (int i = 0; i < 4; ++i)
        mixer.appendFarEndAudioFrame(constantFrame(Mono48k, 7000));
    ASSERT_EQ(chunks.size(), 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sampleAt(chunks[0], i * 960), 100 * (i + 1)) << i;
        EXPECT_EQ(sampleAt(chunks[0], i * 960 + 1), 100 * (i + 1)) << i;
    }
    EXPECT_EQ(sampleAt(chunks[0], 6 * 960), 7000);
}

// A speaker frame takes the oldest waiting microphone frame as its partner; a null
// speaker frame counts as silence.
TEST_F(ConversationRecordingTest, SpeakerFramesMixWithTheOldestMicrophoneFrame)
{
    mixer.appendNearEndAudioFrame(constantFrame(Mono48k, 20000));
    mixer.appendNearEndAudioFrame(constantFrame(Mono48k, -20000));
    mixer.appendFarEndAudioFrame(constantFrame(Stereo48k, 20000));
    mixer.appendFarEndAudioFrame(constantFrame(Mono48k, -20000));
    mixer.appendNearEndAudioFrame(constantFrame(Mono48k, 20000));
    mixer.appendFarEndAudioFrame(av_media_kit::AudioFrame());
    EXPECT_EQ(mixer.waitingNearEndFrameCount(), 0);
    for (int i = 0; i < 7; ++i)
        mixer.appendFarEndAudioFrame(constantFrame(Stereo48k, 0));
    ASSERT_EQ(chunks.size(), 1);
    EXPECT_EQ(sampleAt(chunks[0], 0), 19000);
    EXPECT_EQ(sampleAt(chunks[0], 960), -19000);
    EXPECT_EQ(sampleAt(chunks[0], 2 * 960), 9500);
    EXPECT_EQ(sampleAt(chunks[0], 3 * 960), 0);
}

// A chunk leaves whenever 19200 bytes are held; the rest waits.
TEST_F(ConversationRecordingTest, ChunksLeaveAsTheBufferFills)
{
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 6; ++i)
            mixer.appendNearEndAudioFrame(constantFrame(Mono48k, 1));
    }
    // 180 ms recorded in three flushes; a chunk left after the second.
    EXPECT_EQ(chunks.size(), 1);
    EXPECT_EQ(mixer.pendingPcmBytes(), 18 * 1920 - 19200);
    mixer.appendFarEndAudioFrame(constantFrame(Stereo48k, 1));
    EXPECT_EQ(chunks.size(), 1);
    mixer.appendFarEndAudioFrame(constantFrame(Stereo48k, 1));
    EXPECT_EQ(chunks.size(), 2);
}

} // namespace
