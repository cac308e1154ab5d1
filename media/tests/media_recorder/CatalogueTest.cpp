/*
 * Checks the lookup of containers and codecs in FFmpeg, from container ids through container infos
 * to the codec infos they hand out. Some tests ask the installed FFmpeg and so depend on the
 * encoders it was built with, while others build codec infos by hand from plain lists. Two rules
 * run through the codec tests: an empty list means no restriction, and a null info refuses
 * whatever it is asked. The closest-format table relies on both, since an empty list leaves the
 * requested value as it was.
 */
#include "AudioCodecInfo.h"
#include "MuxerId.h"
#include "MuxerInfo.h"
#include "VideoCodecInfo.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/codec_id.h>
}

using av_media_kit::AudioFrameFormat;
using media_recorder::AudioCodecInfo;
using media_recorder::MuxerId;
using media_recorder::MuxerInfo;
using media_recorder::PixelFormat;
using media_recorder::Rational;
using media_recorder::VideoCodecInfo;

namespace {

using SF = AudioFrameFormat::SampleFormat;

// Builds a codec info without asking FFmpeg, so the lists alone decide the answers. The fixed id
// and name show up in the text expected by SupportChecks, so changing them here breaks that test.
AudioCodecInfo audioCodec(const QList<SF> &formats, const QList<int> &rates, const QList<int> &channels)
{
    return AudioCodecInfo(AV_CODEC_ID_OPUS, QStringLiteral("test"), QString(), formats, rates, channels);
}

} // namespace

TEST(MuxerIdTest, NamesAndList)
{
    struct Case
    {
        int value;
        const char *name;
        const char *muxer;
        const char *text;
    };
    // The table holds both ends of the valid range, 0 and 17, and the values just outside it, -1
    // and 18. None has a name but an empty muxer name, and a value outside the range gives
    // "Unknown" without the "MuxerId::" prefix.
    const Case cases[] = {
        {0, "None", "", "MuxerId::None"},      {1, "ADTS", "adts", "MuxerId::ADTS"},
        {7, "H264", "h264", "MuxerId::H264"},  {9, "Matroska", "matroska", "MuxerId::Matroska"},
        {12, "MP4", "mp4", "MuxerId::MP4"},    {15, "OPUS", "opus", "MuxerId::OPUS"},
        {17, "WEBM", "webm", "MuxerId::WEBM"}, {18, "Unknown", "", "Unknown"},
        {-1, "Unknown", "", "Unknown"},
    };
    for (const Case &c : cases) {
        // The cast is what lets the table pass numbers that have no enumerator, such as 18.
        const MuxerId id(static_cast<MuxerId::MuxerIdValue>(c.value));
        EXPECT_EQ(id.name(), QLatin1String(c.name)) << c.value;
        EXPECT_EQ(id.muxerName(), QLatin1String(c.muxer)) << c.value;
        EXPECT_EQ(id.toString(), QLatin1String(c.text)) << c.value;
    }
    EXPECT_TRUE(MuxerId().isNull());
    const QList<MuxerId> all = MuxerId::allMuxerIds();
    // This has to stop the test on a mismatch, because first() and last() must not be called on an
    // empty list. The 17 ids are the values 1 to 17, with None left out.
    ASSERT_EQ(all.size(), 17);
    EXPECT_EQ(all.first(), MuxerId::ADTS);
    EXPECT_EQ(all.last(), MuxerId::WEBM);
    // The list follows the numeric order without gaps: index 0 holds ADTS with value 1, and index
    // 16 holds WEBM with value 17.
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(int(all.at(i).value()), i + 1);
}

// What Debian's FFmpeg offers for the two containers the client writes.
TEST(MuxerInfoTest, Mp4AndOpusOnThisFfmpeg)
{
    const MuxerInfo mp4(MuxerId::MP4);
    ASSERT_FALSE(mp4.isNull());
    EXPECT_EQ(mp4.name(), QStringLiteral("mp4"));
    EXPECT_EQ(mp4.extensions(), QStringList{QStringLiteral("mp4")});
    ASSERT_TRUE(mp4.hasAudioCodecs());
    ASSERT_TRUE(mp4.hasVideoCodecs());
    EXPECT_EQ(mp4.defaultAudioCodec().name(), QStringLiteral("aac"));
    EXPECT_EQ(mp4.defaultAudioCodec().id(), AV_CODEC_ID_AAC);
    EXPECT_EQ(mp4.defaultVideoCodec().name(), QStringLiteral("libx264"));
    EXPECT_EQ(mp4.defaultVideoCodec().id(), AV_CODEC_ID_H264);
    EXPECT_TRUE(mp4.hasVideoCodec(AV_CODEC_ID_H264));
    // H.264 is in the container's video list, so asking for it as audio must say no: the two kinds
    // are looked up apart.
    EXPECT_FALSE(mp4.hasAudioCodec(AV_CODEC_ID_H264));
    // For a codec the container does not list, the lookup gives a null info and the yes/no
    // question agrees with it.
    EXPECT_TRUE(mp4.audioCodec(AV_CODEC_ID_PCM_S16LE).isNull());
    EXPECT_FALSE(mp4.hasAudioCodec(AV_CODEC_ID_PCM_S16LE));
    EXPECT_EQ(MuxerInfo::defaultVideoMuxer().name(), QStringLiteral("mp4"));
    // The text is checked in three pieces, because the description and the rest of the codec lists
    // between them come from the FFmpeg build.
    EXPECT_TRUE(mp4.toString().startsWith(QStringLiteral("MuxerInfo{name: \"mp4\", description: \"")));
    EXPECT_TRUE(mp4.toString().contains(QStringLiteral("extensions: [\"mp4\"], audioCodecs: [aac")));
    EXPECT_TRUE(mp4.toString().endsWith(QStringLiteral("]}")));

    // AAC takes planar float; 48 kHz stereo stays.
    const AudioFrameFormat incoming(AudioFrameFormat::Int16, 48000, 2);
    // Just the sample format changes here, from Int16 to FloatP, as the rate and the channel count
    // are already accepted.
    EXPECT_EQ(mp4.defaultAudioCodec().closestSupportedFormat(incoming), AudioFrameFormat(AudioFrameFormat::FloatP, 48000, 2));

    const MuxerInfo opus(MuxerId::OPUS);
    ASSERT_TRUE(opus.hasAudioCodecs());
    EXPECT_FALSE(opus.hasVideoCodecs());
    EXPECT_EQ(opus.defaultAudioCodec().id(), AV_CODEC_ID_OPUS);
    EXPECT_TRUE(opus.defaultVideoCodec().isNull());
    EXPECT_TRUE(opus.defaultAudioCodec().isSampleRateSupported(48000));

    EXPECT_EQ(MuxerInfo::defaultAudioMuxer().defaultAudioCodec().id(), AV_CODEC_ID_AAC);
    // Every available container: found, with an extension and a codec of some kind.
    const QList<MuxerInfo> available = MuxerInfo::availableMuxers();
    // A lower bound rather than an exact count, since the number of available containers depends
    // on the FFmpeg build.
    EXPECT_GE(available.size(), 10);
    for (const MuxerInfo &info : available) {
        EXPECT_FALSE(info.isNull());
        EXPECT_FALSE(info.extensions().isEmpty()) << qPrintable(info.name());
        // A list holding one empty string is not empty and would pass the check above, so empty
        // entries are looked for separately.
        EXPECT_FALSE(info.extensions().contains(QString())) << qPrintable(info.name());
    }
}

TEST(MuxerInfoTest, NullInfo)
{
    // A null info must answer each question below without an FFmpeg container behind it: no
    // codecs, null defaults and a null lookup result.
    const MuxerInfo none(MuxerId::None);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.toString(), QStringLiteral("MuxerInfo{}"));
    EXPECT_FALSE(none.hasAudioCodecs());
    EXPECT_FALSE(none.hasVideoCodecs());
    EXPECT_TRUE(none.defaultAudioCodec().isNull());
    EXPECT_TRUE(none.defaultVideoCodec().isNull());
    EXPECT_TRUE(none.audioCodec(AV_CODEC_ID_AAC).isNull());
    // 40 lies beyond the last id, 17, and gives the same null info as None.
    EXPECT_TRUE(MuxerInfo(static_cast<MuxerId::MuxerIdValue>(40)).isNull());
}

TEST(CodecInfoTest, LookupOfEncoders)
{
    const AudioCodecInfo aac(AV_CODEC_ID_AAC);
    EXPECT_FALSE(aac.isNull());
    // The whole list is compared, so an AAC encoder that takes further sample formats would fail
    // here.
    EXPECT_EQ(aac.supportedSampleFormats(), QList<SF>{AudioFrameFormat::FloatP});
    // An audio id asked as video, and a decoder-only id, give null infos.
    EXPECT_TRUE(VideoCodecInfo(AV_CODEC_ID_AAC).isNull());
    EXPECT_TRUE(AudioCodecInfo(AV_CODEC_ID_H264).isNull());
    EXPECT_TRUE(AudioCodecInfo(AV_CODEC_ID_ATRAC3).isNull());
    // 0 is AV_CODEC_ID_NONE in FFmpeg, which names no codec.
    EXPECT_TRUE(AudioCodecInfo(0).isNull());

    // The checks below expect libx264 as the H.264 encoder, and its name is part of the text
    // compared further down.
    const VideoCodecInfo x264(AV_CODEC_ID_H264);
    ASSERT_FALSE(x264.isNull());
    EXPECT_TRUE(x264.isPixelFormatSupported(PixelFormat::Format_YUV420P));
    EXPECT_FALSE(x264.isPixelFormatSupported(PixelFormat::Format_BGRA));
    EXPECT_TRUE(x264.isFrameRateSupported(Rational(25, 1))); // lists none: any
    // 27 is the numeric value of AV_CODEC_ID_H264.
    EXPECT_TRUE(x264.toString().startsWith(QStringLiteral("VideoCodecInfo{id: 27, name: \"libx264\"")));
    EXPECT_TRUE(x264.toString().contains(QStringLiteral("\"PixelFormat::Format_YUV420P\"")));
    EXPECT_TRUE(x264.toString().endsWith(QStringLiteral("supportedFrameRates: [any]}")));
}

TEST(CodecInfoTest, SupportChecks)
{
    // With empty lists each value is accepted, even ones as unusual as 12345 Hz or seven channels.
    const AudioCodecInfo any = audioCodec({}, {}, {});
    EXPECT_TRUE(any.isSampleRateSupported(12345));
    EXPECT_TRUE(any.isChannelCountSupported(7));
    EXPECT_TRUE(any.isSampleFormatSupported(AudioFrameFormat::Double));
    // A default-constructed info is given no lists either, yet it must refuse. Being null
    // therefore has to win over the rule that an empty list accepts anything.
    const AudioCodecInfo null;
    EXPECT_FALSE(null.isSampleRateSupported(48000));
    EXPECT_FALSE(null.isChannelCountSupported(2));
    EXPECT_FALSE(null.isSampleFormatSupported(AudioFrameFormat::Int16));
    // With lists present, a value passes when it is listed: 48000 is, while 44100 and six channels
    // are not.
    const AudioCodecInfo listed = audioCodec({AudioFrameFormat::FloatP}, {48000}, {1, 2});
    EXPECT_TRUE(listed.isSampleRateSupported(48000));
    EXPECT_FALSE(listed.isSampleRateSupported(44100));
    EXPECT_FALSE(listed.isChannelCountSupported(6));

    // Frame rates are matched by their terms and not by their value: 50/2 equals 25/1 as a number
    // but is refused, since the list holds 25/1.
    const VideoCodecInfo video(AV_CODEC_ID_H264, QStringLiteral("v"), QString(), {PixelFormat::Format_NV12},
                               {Rational(25, 1)});
    EXPECT_FALSE(video.isFrameRateSupported(Rational(50, 2)));
    EXPECT_TRUE(video.isFrameRateSupported(Rational(25, 1)));
    EXPECT_FALSE(VideoCodecInfo().isFrameRateSupported(Rational(25, 1)));
    EXPECT_EQ(video.toString(), QStringLiteral("VideoCodecInfo{id: 27, name: \"v\", description: \"\", supportedPixelFormats: "
                                               "[\"PixelFormat::Format_NV12\"], supportedFrameRates: [25.000]}"));
    // Rates print with three decimals, so 30000/1001 = 29.97002... becomes 29.970, and the empty
    // pixel format list prints as "any".
    EXPECT_EQ(VideoCodecInfo(1, QStringLiteral("n"), QStringLiteral("d"), {}, {Rational(30000, 1001)}).toString(),
              QStringLiteral("VideoCodecInfo{id: 1, name: \"n\", description: \"d\", supportedPixelFormats: [any], "
                             "supportedFrameRates: [29.970]}"));
    // Sample formats print as their enumeration numbers in quotes, Int16 as 3 and FloatP as 10.
    // The text puts channel counts before sample rates, the reverse of the order in which the
    // constructor takes them.
    EXPECT_EQ(audioCodec({AudioFrameFormat::Int16, AudioFrameFormat::FloatP}, {48000, 8000}, {}).toString(),
              QStringLiteral("AudioCodecInfo{id: 86076, name: \"test\", description: \"\", supportedSampleFormats: "
                             "[\"3\", \"10\"], supportedChannelCounts: [any], supportedSampleRates: [48000, 8000]}"));
}

// The nearest accepted format, case by case.
TEST(CodecInfoTest, ClosestSupportedFormat)
{
    struct Case
    {
        // Printed when the case fails, since the formats alone would not tell which rule broke.
        const char *name;
        AudioCodecInfo codec;
        AudioFrameFormat requested;
        AudioFrameFormat expected;
    };
    const QList<int> opusRates{48000, 24000, 16000, 12000, 8000};
    // Sample format, rate and channel count are each brought to an accepted value. Rates go by
    // distance: 44100 is 3900 away from 48000 but 20100 from 24000, while 36000 is 12000 from
    // both, so the order of the list decides. Six channels become 2, the nearer of 1 and 2. For
    // sample formats, a listed one is kept, and otherwise one of the same planarity is preferred.
    // A request with 0 channels gives an empty format instead of being raised to 1.
    const Case cases[] = {
        {"float planar, rates and channels", audioCodec({AudioFrameFormat::FloatP}, opusRates, {1, 2}),
         AudioFrameFormat(AudioFrameFormat::Int16, 44100, 2), AudioFrameFormat(AudioFrameFormat::FloatP, 48000, 2)},
        {"tie goes to the first listed", audioCodec({}, {8000, 16000, 24000, 48000}, {}),
         AudioFrameFormat(AudioFrameFormat::Int16, 36000, 2), AudioFrameFormat(AudioFrameFormat::Int16, 24000, 2)},
        {"tie, other order", audioCodec({}, {48000, 24000}, {}),
         AudioFrameFormat(AudioFrameFormat::Int16, 36000, 2), AudioFrameFormat(AudioFrameFormat::Int16, 48000, 2)},
        {"44100 to 48000", audioCodec({}, {8000, 16000, 24000, 48000}, {}),
         AudioFrameFormat(AudioFrameFormat::Int16, 44100, 2), AudioFrameFormat(AudioFrameFormat::Int16, 48000, 2)},
        {"only narrower candidate of the same planarity", audioCodec({AudioFrameFormat::Int16, AudioFrameFormat::Int32P}, {}, {}),
         AudioFrameFormat(AudioFrameFormat::Float, 48000, 2), AudioFrameFormat(AudioFrameFormat::Int16, 48000, 2)},
        {"enumeration order, not width", audioCodec({AudioFrameFormat::Float, AudioFrameFormat::Int64}, {}, {}),
         AudioFrameFormat(AudioFrameFormat::Int32, 48000, 2), AudioFrameFormat(AudioFrameFormat::Int64, 48000, 2)},
        {"other planarity when none matches", audioCodec({AudioFrameFormat::DoubleP, AudioFrameFormat::Int16P}, {}, {}),
         AudioFrameFormat(AudioFrameFormat::Int32, 48000, 2), AudioFrameFormat(AudioFrameFormat::DoubleP, 48000, 2)},
        {"listed format kept", audioCodec({AudioFrameFormat::FloatP, AudioFrameFormat::Int16}, {}, {}),
         AudioFrameFormat(AudioFrameFormat::Int16, 48000, 2), AudioFrameFormat(AudioFrameFormat::Int16, 48000, 2)},
        {"six channels among one and two", audioCodec({}, {}, {1, 2}),
         AudioFrameFormat(AudioFrameFormat::Int16, 48000, 6), AudioFrameFormat(AudioFrameFormat::Int16, 48000, 2)},
        {"invalid request", audioCodec({}, {}, {1, 2}), AudioFrameFormat(AudioFrameFormat::Int16, 48000, 0),
         AudioFrameFormat()},
        {"null codec", AudioCodecInfo(), AudioFrameFormat(AudioFrameFormat::Int16, 48000, 2), AudioFrameFormat()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.codec.closestSupportedFormat(c.requested), c.expected) << c.name;
}
