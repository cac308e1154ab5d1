/*
 * Checks how WaveformFrameSource turns a WAVE file into a run of audio frames, and how it turns
 * down a file it cannot play. A table pairs each file, built in memory or made by the ffmpeg
 * command, with the format, duration and piece sizes it must give, or with the message it must
 * log. One parameterised test writes the file, opens it and drains it through hasAudioFrame() and
 * nextAudioFrame(). The files built for the table hold only silence, so a test of its own compares
 * real samples, and another covers a path that does not exist.
 */
#include "CaseName.h"
#include "AudioSignals.h"
#include "WaveFiles.h"

#include "audio_devices/WaveformFrameSource.h"

#include "testkit/LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using audio_kit_test::WaveBuilder;
using av_media_kit::AudioFrame;
using av_media_kit::AudioFrameFormat;

namespace {

using audio_kit_test::PrintTo;

// One frame is 4 bytes and one millisecond 192 bytes, which gives the durations below: 96000 / 192
// = 500 ms. It stands above WaveCases because globals of one source file are initialised from top
// to bottom, and the table copies it.
const AudioFrameFormat Stereo48k16(AudioFrameFormat::Int16, 48000, 2);

// Zero bytes mean silence in the signed integer formats and in float and double alike, so one
// helper serves every playable format in the table.
QByteArray silence(int bytes)
{
    return QByteArray(bytes, '\0');
}

struct WaveCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    // Writes the file; false when it could not be made.
    std::function<bool(const QString &)> make;
    AudioFrameFormat format; // invalid: refused
    // Whole milliseconds, rounded down: 6000 bytes in frames of 6 are 1000 frames, at 48 kHz 20.83
    // ms, given as 20.
    qint64 durationMs;
    QList<int> chunkSizes;   // every frame read, in order
    const char *message;     // the message of a refused file (followed by its name)
};

// The lambda holds its own copy of the bytes, since the temporary they are built in is gone long
// before a test calls it.
std::function<bool(const QString &)> bytesOf(const QByteArray &bytes)
{
    return [bytes](const QString &path) { return audio_kit_test::writeFile(path, bytes); };
}

// ffmpeg runs only when the test calls the result, not while the table is built. The codec is
// captured as a bare pointer, so it must outlive the table, as a string literal does.
std::function<bool(const QString &)> byFfmpeg(const char *codec, int channels, double seconds)
{
    return [=](const QString &path) { return audio_kit_test::ffmpegWave(path, QString::fromLatin1(codec), channels, seconds); };
}

// The sizes expected from a file: chunks(14, 2400, 1680) is fourteen pieces of 2400 and a shorter
// one, 35280 bytes or 4410 frames of 8. With `last` at 0 the audio divides evenly and no short
// piece follows.
QList<int> chunks(int count, int size, int last = 0)
{
    QList<int> sizes(count, size);
    if (last > 0)
        sizes.append(last);
    return sizes;
}

// The refused files below cut these 16 bytes: left(14) loses the bits per sample at the end,
// left(10) stops inside the byte rate.
const QByteArray Fmt16Stereo = WaveBuilder::fmtFields(1, 2, 48000, 16);

// Rows with a null message must play, the others must be refused. A piece is 2400 bytes at most, a
// whole number of frames for each playable format here (frames of 4, 6 or 8 bytes), and the last
// piece takes what remains.
const WaveCase WaveCases[] = {
    // 96000 bytes of 16-bit stereo at 48 kHz: 500 ms in 40 pieces of 2400 bytes.
    {"Canonical16BitStereo", bytesOf(WaveBuilder::canonical(1, 2, 48000, 16, silence(96000))), Stereo48k16, 500,
     chunks(40, 2400), nullptr},
    // ffmpeg writes a LIST chunk between "fmt " and "data".
    {"Ffmpeg16BitStereoWithList", byFfmpeg("pcm_s16le", 2, 0.5), Stereo48k16, 500, chunks(40, 2400), nullptr},
    // An 18-byte "fmt " chunk (with cbSize), a "fact" and a LIST chunk.
    {"Float32WithFactAndList",
     bytesOf(WaveBuilder()
                 .chunk("fmt ", WaveBuilder::fmtFields(3, 2, 44100, 32, WaveBuilder::le16(0)))
                 .chunk("fact", WaveBuilder::le32(4410))
                 .chunk("LIST", QByteArrayLiteral("INFOISFT\x06\x00\x00\x00tools\x00"))
                 .chunk("data", silence(4410 * 8))
                 .bytes()),
     AudioFrameFormat(AudioFrameFormat::Float, 44100, 2), 100, chunks(14, 2400, 1680), nullptr},
    {"Int32Mono", bytesOf(WaveBuilder::canonical(1, 1, 16000, 32, silence(6400))),
     AudioFrameFormat(AudioFrameFormat::Int32, 16000, 1), 100, chunks(2, 2400, 1600), nullptr},
    {"Double64Mono", bytesOf(WaveBuilder::canonical(3, 1, 8000, 64, silence(8000))),
     AudioFrameFormat(AudioFrameFormat::Double, 8000, 1), 125, chunks(3, 2400, 800), nullptr},
    // A chunk of odd size is followed by its pad byte.
    {"OddChunkBeforeData",
     bytesOf(WaveBuilder().chunk("fmt ", Fmt16Stereo).chunk("junk", "abc").chunk("data", silence(4800)).bytes()),
     Stereo48k16, 25, chunks(2, 2400), nullptr},
    // "data" inside another chunk is not the data chunk.
    {"DataWordInsideAnotherChunk",
     bytesOf(WaveBuilder()
                 .chunk("LIST", QByteArray("INFOdata") + WaveBuilder::le32(2))
                 .chunk("fmt ", Fmt16Stereo)
                 .chunk("data", silence(960))
                 .bytes()),
     Stereo48k16, 5, chunks(1, 960), nullptr},
    // "data" may come before "fmt ".
    {"DataBeforeFmt", bytesOf(WaveBuilder().chunk("data", silence(960)).chunk("fmt ", Fmt16Stereo).bytes()),
     Stereo48k16, 5, chunks(1, 960), nullptr},
    // A size written before the length was known (or a cut file) is bounded by the file,
    // in whole frames.
    {"DataSizeBeyondTheFile",
     bytesOf(WaveBuilder().chunk("fmt ", Fmt16Stereo).raw(QByteArray("data") + WaveBuilder::le32(0xFFFFFFFF) + silence(4803)).bytes()),
     Stereo48k16, 25, chunks(2, 2400), nullptr},
    // Frames of 6 bytes are not split between pieces.
    {"ThreeChannelsInWholeFrames", bytesOf(WaveBuilder::canonical(1, 3, 48000, 16, silence(6000))),
     AudioFrameFormat(AudioFrameFormat::Int16, 48000, 3), 20, chunks(2, 2400, 1200), nullptr},

    {"Ffmpeg8Bit", byFfmpeg("pcm_u8", 2, 0.1), AudioFrameFormat(), 0, {}, "Unsupported AudioFrameFormat, WAV file: "},
    {"Plain24Bit", bytesOf(WaveBuilder::canonical(1, 2, 48000, 24, silence(600))), AudioFrameFormat(), 0, {},
     "Unsupported AudioFrameFormat, WAV file: "},
    // ffmpeg writes 24-bit and 32-bit float samples in the extensible format.
    {"Ffmpeg24BitExtensible", byFfmpeg("pcm_s24le", 2, 0.1), AudioFrameFormat(), 0, {},
     "WAV contains non-PCM audio data, file: "},
    {"FfmpegFloatExtensible", byFfmpeg("pcm_f32le", 2, 0.1), AudioFrameFormat(), 0, {},
     "WAV contains non-PCM audio data, file: "},
    {"NotRiff", bytesOf(QByteArray("RIFX") + silence(40)), AudioFrameFormat(), 0, {},
     "Error reading WAV header, file: "},
    {"ShortHeader", bytesOf("RIFF\x10\x00"), AudioFrameFormat(), 0, {}, "Error reading WAV header, file: "},
    {"EndsBeforeData", bytesOf(WaveBuilder().chunk("fmt ", Fmt16Stereo).bytes()), AudioFrameFormat(), 0, {},
     "Error reading WAV, file: "},
    {"CutInsideFmt", bytesOf(WaveBuilder().raw(QByteArray("fmt ") + WaveBuilder::le32(16) + Fmt16Stereo.left(10)).bytes()),
     AudioFrameFormat(), 0, {}, "Error reading WAV, file: "},
    {"ShortFmtChunk", bytesOf(WaveBuilder().chunk("fmt ", Fmt16Stereo.left(14)).chunk("data", silence(960)).bytes()),
     AudioFrameFormat(), 0, {}, "Error reading WAV 'fmt' chunk, file: "},
    {"CutInDataChunkHeader", bytesOf(WaveBuilder().chunk("fmt ", Fmt16Stereo).raw("data\x10").bytes()),
     AudioFrameFormat(), 0, {}, "Error reading WAV 'data' chunk, file: "},
};

class WaveformFrameSourceTest : public testing::TestWithParam<WaveCase>
{
};

// A refused file is still a usable object: it has an invalid format and no frames, and asking for
// one gives a null frame.
TEST_P(WaveformFrameSourceTest, ReadsOrRefuses)
{
    const WaveCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound.wav"));
    // Stops here when the file could not be made, for example where the ffmpeg command is not
    // installed, so that this is not mistaken for a reading error.
    ASSERT_TRUE(c.make(path));

    // Has to exist before the source, because the message is expected as soon as the file has been
    // opened.
    testkit::LogCapture log;
    WaveformFrameSource source(path);
    EXPECT_EQ(source.audioFrameFormat(), c.format);
    if (c.message) {
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.message) + path)) << log.messages().join('\n').toStdString();
        // One fault gives one message; a second line from a later step would fail here.
        EXPECT_EQ(log.lines().size(), 1);
        EXPECT_FALSE(source.hasAudioFrame());
        EXPECT_TRUE(source.nextAudioFrame().m_isNull);
        // The duration and piece sizes of a refused row are placeholders and are not compared.
        return;
    }
    EXPECT_EQ(source.durationInMilliseconds(), c.durationMs);
    QList<int> sizes;
    while (source.hasAudioFrame()) {
        const AudioFrame frame = source.nextAudioFrame();
        ASSERT_FALSE(frame.m_isNull);
        EXPECT_EQ(frame.m_audioFrameFormat, c.format);
        sizes.append(int(frame.m_data.size()));
        // Ends the test instead of looping for ever if the source never runs dry; the longest row
        // has 40 pieces.
        ASSERT_LE(sizes.size(), 1000);
    }
    EXPECT_EQ(sizes, c.chunkSizes);
    // Reading past the end is allowed and gives a null frame.
    EXPECT_TRUE(source.nextAudioFrame().m_isNull);
    // A file that plays must log nothing, even when its declared size was wrong and had to be cut
    // down.
    EXPECT_TRUE(log.lines().isEmpty()) << log.messages().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Files, WaveformFrameSourceTest, testing::ValuesIn(WaveCases),
                         [](const testing::TestParamInfo<WaveCase> &info) { return std::string(info.param.name); });

// Opening fails with a message only; the object that results has no valid format and nothing to
// read.
TEST(WaveformFrameSourceMissingTest, MissingFileIsReportedAndGivesNothing)
{
    testkit::LogCapture log;
    WaveformFrameSource source(QStringLiteral("/nonexistent/sound.wav"));
    EXPECT_TRUE(log.contains(QStringLiteral("Error opening file: /nonexistent/sound.wav")));
    EXPECT_FALSE(source.audioFrameFormat().isValid());
    EXPECT_FALSE(source.hasAudioFrame());
}

// The samples come out as written.
TEST(WaveformFrameSourceSamplesTest, SamplesArriveUnchanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tone.wav"));
    // 1500 frames of 4 bytes are 6000 bytes, more than two full pieces, so the comparison also
    // covers the joins, where a lost or repeated byte would show.
    const QByteArray samples = audio_kit_test::sineBytes(Stereo48k16, 440, 0.5, 1500);
    ASSERT_TRUE(audio_kit_test::writeFile(path, WaveBuilder::canonical(1, 2, 48000, 16, samples)));
    WaveformFrameSource source(path);
    QByteArray read;
    while (source.hasAudioFrame())
        read.append(source.nextAudioFrame().m_data);
    EXPECT_EQ(read, samples);
}

} // namespace
