/*
 * Covers media frame types, their format enums and the per-user summary of intercom rooms. The
 * frame tests build values directly and compare their debug text, which reports payloads by size
 * instead of content. Channel counts are read from the encoded bytes rather than passed in. The
 * summary tests compare two states of one user to find the rooms whose intercom use changed, and
 * query membership in the four room sets.
 */
#include "UserIntercomSummary.h"
#include "audio_frame/AudioSampleFormat.h"
#include "audio_frame/OldOmbrixAudioFrame.h"
#include "audio_frame/OmbrixAudioFrame.h"
#include "video_frame/OmbrixVideoFrame.h"
#include "video_frame/SvcVideoFrame.h"
#include "video_frame/VideoCodingFormat.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

TEST(FrameFormatTest, NumbersAndFallbacks)
{
    EXPECT_EQ(AudioSampleFormat::all().size(), 2);
    EXPECT_EQ(VideoCodingFormat::all().size(), 5);
    EXPECT_EQ(VideoCodingFormat::fromInt(3).name(), "VP9");
    EXPECT_EQ(VideoCodingFormat::fromInt(4).name(), "AV1");
    EXPECT_EQ(AudioSampleFormat::fromInt(1).name(), "Int16");
    testkit::LogCapture log;
    // 5 and 2 are the first numbers past the known ones, so these calls check the upper edge of
    // fromInt(), which logs and returns Undefined.
    EXPECT_EQ(VideoCodingFormat::fromInt(5), VideoCodingFormat(VideoCodingFormat::Undefined));
    EXPECT_EQ(AudioSampleFormat::fromInt(2), AudioSampleFormat(AudioSampleFormat::Undefined));
    EXPECT_EQ(log.messages(QtCriticalMsg), (QStringList{"Unexpected intValue: 5", "Unexpected intValue: 2"}));
    log.clear();
    // The cast bypasses fromInt(), so the unknown number reaches name(), which returns its digits
    // and logs a different message.
    EXPECT_EQ(VideoCodingFormat(static_cast<VideoCodingFormat::Value>(9)).name(), "9");
    EXPECT_TRUE(log.contains("Unhandled case: 9"));
}

TEST(AudioFrameTest, ChannelCountFromTheOpusTocByte)
{
    EXPECT_EQ(OmbrixAudioFrame().channelCount(), 0);
    // Without a first byte there is nothing to read the count from, so an empty payload gives 0,
    // as a default frame does.
    EXPECT_EQ(OmbrixAudioFrame(QByteArray(), 1, 2).channelCount(), 0);
    // Bit 0x04 of the first Opus byte marks stereo. 0x04 and 0xfc have it set and give 2, while
    // 0xfb has it clear and gives 1.
    EXPECT_EQ(OmbrixAudioFrame(QByteArray("\x04", 1), 1, 2).channelCount(), 2);
    // The explicit length keeps the zero byte in the payload; as a plain C string it would end
    // after 0xfb.
    EXPECT_EQ(OmbrixAudioFrame(QByteArray("\xfb\x00", 2), 1, 2).channelCount(), 1);
    EXPECT_EQ(OmbrixAudioFrame(QByteArray("\xfc", 1), 1, 2).channelCount(), 2);
}

TEST(AudioFrameTest, DebugTexts)
{
    EXPECT_EQ(OldOmbrixAudioFrame().toString(),
              "QString OldOmbrixAudioFrame[m_encodedData.size()=0, m_sequenceNumber=-1, m_timestampUtcMillis=-1]");
    EXPECT_EQ(OmbrixAudioFrame().toString(),
              "QString OmbrixAudioFrame[m_encodedData.size()=0, m_rtpSequenceNumber=0, m_rtpTimestamp=0]");
    // 65535 and 4294967295 are the largest 16-bit and 32-bit unsigned values; a signed conversion
    // on the way to text would print -1.
    EXPECT_EQ(OmbrixAudioFrame(QByteArray(3, 'x'), 65535, 4294967295u).toString(),
              "QString OmbrixAudioFrame[m_encodedData.size()=3, m_rtpSequenceNumber=65535, m_rtpTimestamp=4294967295]");
}

TEST(VideoFrameTest, DebugTexts)
{
    // A default frame prints its fields instead of a null marker, including the -1 defaults and
    // the invalid default QSize.
    EXPECT_EQ(OmbrixVideoFrame().toString(),
              "QString OmbrixVideoFrame[m_videoCodingFormat.name()=Undefined, m_encodedData.size()=0, m_streamIndex=-1, "
              "m_isKeyFrame=false, m_duration=0, m_presentationTimestamp=-1, m_decompressionTimestamp=-1, "
              "m_timestampsTimeBase=QSize[-1x-1], m_auxiliaryData.size()=0]");
    const OmbrixVideoFrame frame(VideoCodingFormat::H264, "abcd", 0, true, 40, 1000, 960, QSize(1, 90000), "xy");
    EXPECT_FALSE(frame.isNull());
    EXPECT_EQ(frame.toString(),
              "QString OmbrixVideoFrame[m_videoCodingFormat.name()=H264, m_encodedData.size()=4, m_streamIndex=0, "
              "m_isKeyFrame=true, m_duration=40, m_presentationTimestamp=1000, m_decompressionTimestamp=960, "
              "m_timestampsTimeBase=QSize[1x90000], m_auxiliaryData.size()=2]");

    const SvcVideoFrameLayer layer(QSize(640, 360), 500000, "data");
    EXPECT_EQ(layer.toString(), "QString SvcVideoFrameLayer[m_resolution=QSize[640x360], m_bitrate=500000, m_data.size()=4]");
    // Layers are reported by count alone, so repeating one layer three times is enough.
    EXPECT_EQ(SvcVideoFrame(12, true, {layer, layer, layer}, QSize(1280, 720)).toString(),
              "QString SvcVideoFrame[m_sequenceNumber=12, m_isKeyFrame=true, m_layers.size()=3, "
              "m_originalSize=QSize[1280x720]]");
    EXPECT_EQ(SvcVideoFrame().originalSize(), QSize(-1, -1));
}

TEST(UserIntercomSummaryTest, AffectedRooms)
{
    const UserIntercomSummary oldSummary(1, {1, 2}, {}, {}, {});
    const UserIntercomSummary newSummary(1, {2, 3}, {}, {5}, {});
    // Room 2 is in the same set on both sides and drops out; 1 was left, 3 was joined and 5 gained
    // a camera. Swapping the arguments gives the same rooms.
    EXPECT_EQ(UserIntercomSummary::affectedRoomIds(oldSummary, newSummary), (FlatSet<long long>{1, 3, 5}));
    EXPECT_EQ(UserIntercomSummary::affectedRoomIds(newSummary, oldSummary), (FlatSet<long long>{1, 3, 5}));

    const UserIntercomSummary receiving(1, {4}, {}, {}, {});
    const UserIntercomSummary streaming(1, {}, {4}, {}, {});
    // Room 4 has audio on both sides but in a different direction, so comparing merged room lists
    // would miss it.
    EXPECT_EQ(UserIntercomSummary::affectedRoomIds(receiving, streaming), (FlatSet<long long>{4}));

    EXPECT_TRUE(UserIntercomSummary::affectedRoomIds(newSummary, newSummary).isEmpty());
    // Summaries of different users give no rooms here, even though only the user id differs.
    EXPECT_TRUE(UserIntercomSummary::affectedRoomIds(UserIntercomSummary(2, {2, 3}, {}, {5}, {}), newSummary).isEmpty());
    // Starting from a null summary, the rooms of all four sets count as changed.
    EXPECT_EQ(UserIntercomSummary::affectedRoomIds(UserIntercomSummary(), UserIntercomSummary(9, {1}, {2}, {3}, {4})),
              (FlatSet<long long>{1, 2, 3, 4}));
}

TEST(UserIntercomSummaryTest, QueriesEqualityAndDebugText)
{
    // After the user id come the rooms to receive audio from, stream audio to, receive cameras
    // from and stream cameras to. Room 3 is thus camera only: off for audio, on for any intercom.
    const UserIntercomSummary summary(7, {1}, {2}, {3}, {4, 5});
    EXPECT_TRUE(summary.isAudioIntercomOnInRoom(1));
    EXPECT_TRUE(summary.isAudioIntercomOnInRoom(2));
    EXPECT_FALSE(summary.isAudioIntercomOnInRoom(3));
    EXPECT_TRUE(summary.isAnyIntercomOnInRoom(3));
    EXPECT_TRUE(summary.isAnyIntercomOnInRoom(5));
    EXPECT_FALSE(summary.isAnyIntercomOnInRoom(6));
    // The order in which ids are listed does not matter, as {5, 4} equals {4, 5}.
    EXPECT_EQ(summary, UserIntercomSummary(7, {1}, {2}, {3}, {5, 4}));
    EXPECT_NE(summary, UserIntercomSummary(8, {1}, {2}, {3}, {4, 5}));
    // Null differs from a summary for user 0 with four empty sets.
    EXPECT_NE(UserIntercomSummary(), UserIntercomSummary(0, {}, {}, {}, {}));
    EXPECT_EQ(UserIntercomSummary().toString(), "QString UserIntercomSummary[Null]");
    EXPECT_EQ(summary.toString(),
              "QString UserIntercomSummary[m_userId=7, m_roomIdsToReceiveAudioFrom.list()={1}, "
              "m_roomIdsToStreamAudioTo.list()={2}, m_roomIdsToReceiveCameraFrom.list()={3}, "
              "m_roomIdsToStreamCameraTo.list()={4,5}]");
}
