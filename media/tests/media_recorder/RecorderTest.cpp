/*
 * Records real sound and pictures through the recorder, then opens the result with libavformat and
 * checks what it finds there. The order of calls is fixed: create the recorder, set the output
 * device, add the streams, start, add frames, stop, and read the file after that. Encoding happens
 * on threads of the streams, so some tests use frames whose destructors block, to hold an encoder
 * while its queue fills. Frames reach the recorder in MediaFramePtr, and refused ones show up as
 * critical messages in the log.
 */
#include "AudioStreamConfig.h"
#include "MediaRecorder.h"
#include "MuxerInfo.h"
#include "VideoStreamConfig.h"
#include "impl/MediaRecorderImpl.h"
#include "impl/MediaSink.h"
#include "media_frame/AudioFrame.h"
#include "media_frame/VideoFrame.h"

#include "testkit/LogCapture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using av_media_kit::AudioFrameFormat;
using media_recorder::AudioFrame;
using media_recorder::AudioStreamConfig;
using media_recorder::MediaFramePtr;
using media_recorder::MediaRecorder;
using media_recorder::MuxerId;
using media_recorder::MuxerInfo;
using media_recorder::PixelFormat;
using media_recorder::Rational;
using media_recorder::RecorderProgressInfo;
using media_recorder::VideoFormat;
using media_recorder::VideoFrame;
using media_recorder::VideoStreamConfig;
using media_recorder::media_recorder_impl::MediaRecorderImpl;

namespace {

const AudioFrameFormat Int16Stereo(AudioFrameFormat::Int16, 48000, 2);
const QSize Hd(1280, 720);
// One picture lasts 40 ms, the step behind the expected video times below.
const Rational Fps25(25, 1);

// 100 ms of a 440 Hz tone, continuing from the given sample.
MediaFramePtr toneFrame(const AudioFrameFormat &format, qint64 firstSample, int samples = 4800)
{
    // The memory may start uninitialised because the loop writes each byte of it. That holds for
    // packed Int16 input only, where a frame is 2 bytes per channel; another sample format would
    // not match the qint16 writes.
    QByteArray data(samples * format.bytesPerFrame(), Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(data.data());
    for (int i = 0; i < samples; ++i) {
        // The time comes from the absolute sample number and not from i, so the wave goes on
        // without a jump from one piece to the next.
        const double t = double(firstSample + i) / format.m_sampleRate;
        const auto value = qint16(8000 * std::sin(2 * M_PI * 440 * t));
        for (int c = 0; c < format.m_channelCount; ++c)
            *out++ = value;
    }
    // No presentation time is set, so the tests feed sound purely by order and sample count.
    return MediaFramePtr(AudioFrame::create(format, {data}));
}

MediaFramePtr pictureFrame(int index, const QSize &size = Hd)
{
    VideoFrame *frame = VideoFrame::create(VideoFormat(PixelFormat::Format_YUV420P, size, Fps25));
    for (int plane = 0; plane < 3; ++plane) {
        // YUV420P halves the height of the two colour planes. Filling the full height there would
        // write past their memory.
        const int rows = plane == 0 ? size.height() : size.height() / 2;
        // The line size includes padding, so a plane is filled in one go. Brightness rises by 5
        // per picture and wraps after 51, which makes neighbouring pictures differ, while 128 in
        // the colour planes means grey.
        memset(frame->planeData(plane), plane == 0 ? (index * 5) % 256 : 128, size_t(frame->planeLineSize(plane)) * rows);
    }
    // The frame's time base is one picture period, so the index is the time: picture 25 belongs at
    // 1 s.
    frame->setPresentationTime(index);
    return MediaFramePtr(frame);
}

// The input format stays as the caller delivers it, and the output format is the nearest one the
// codec takes. Where the two differ, the recorder has to convert.
AudioStreamConfig audioConfig(const MuxerInfo &muxer, const AudioFrameFormat &input, int bitrate = 96)
{
    const auto codec = muxer.defaultAudioCodec();
    return AudioStreamConfig(codec.id(), input, codec.closestSupportedFormat(input), bitrate);
}

VideoStreamConfig videoConfig(const MuxerInfo &muxer, const QSize &size = Hd)
{
    return VideoStreamConfig(muxer.defaultVideoCodec().id(), PixelFormat::Format_YUV420P, size, Fps25, 1500, 50);
}

// What libavformat reads back from a written container.
struct StreamReadBack
{
    QString codec;
    int width = 0;
    int height = 0;
    // Timestamps in the stream's own time base and in the order the packets are read, which need
    // not be the order of display.
    QList<qint64> pts;
    QList<qint64> dts;
    QList<qint64> ptsMillis;
    // The latest end of a packet, its time plus its duration, so the length of the last picture
    // counts too.
    double endSeconds = 0;
};

// Gives one entry per stream in the container's order. A file that cannot be opened gives an empty
// list, which the callers catch by checking the size before they use an index.
QList<StreamReadBack> readBack(const QString &path, double *durationSeconds = nullptr)
{
    AVFormatContext *context = nullptr;
    // On failure avformat_open_input frees the context itself, so there is nothing to close here.
    if (avformat_open_input(&context, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return {};
    avformat_find_stream_info(context, nullptr);
    QList<StreamReadBack> streams(int(context->nb_streams));
    for (unsigned i = 0; i < context->nb_streams; ++i) {
        const AVCodecParameters *parameters = context->streams[i]->codecpar;
        streams[int(i)].codec = QString::fromLatin1(avcodec_get_name(parameters->codec_id));
        streams[int(i)].width = parameters->width;
        streams[int(i)].height = parameters->height;
    }
    AVPacket *packet = av_packet_alloc();
    while (av_read_frame(context, packet) >= 0) {
        StreamReadBack &stream = streams[packet->stream_index];
        stream.pts.append(packet->pts);
        stream.dts.append(packet->dts);
        const AVRational base = context->streams[packet->stream_index]->time_base;
        // Milliseconds can be compared without knowing which time base the container chose.
        stream.ptsMillis.append(av_rescale_q(packet->pts, base, AVRational{1, 1000}));
        // The maximum is needed because the packet read last may not be the one shown last when
        // the encoder reorders pictures.
        stream.endSeconds = qMax(stream.endSeconds, av_q2d(base) * double(packet->pts + packet->duration));
        // Each packet read holds a reference to its data, which must be dropped before the packet
        // is used again.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    // The container's duration is in units of AV_TIME_BASE, one millionth of a second. An unknown
    // duration is negative in FFmpeg and is reported as 0.
    if (durationSeconds)
        *durationSeconds = context->duration > 0 ? double(context->duration) / AV_TIME_BASE : 0;
    avformat_close_input(&context);
    return streams;
}

// An empty list and a single value count as rising, so the tests check the number of packets
// separately.
bool strictlyRising(const QList<qint64> &values)
{
    for (int i = 1; i < values.size(); ++i) {
        if (values.at(i) <= values.at(i - 1))
            return false;
    }
    return true;
}

// A picture whose destruction on the stream's thread waits until the test lets it go:
// holds the encoder while the test fills the queue behind it.
class HeldVideoFrame : public VideoFrame
{
public:
    // The semaphores are held by reference and must outlive the frame.
    HeldVideoFrame(QSemaphore &entered, QSemaphore &release)
        : VideoFrame(VideoFormat(PixelFormat::Format_YUV420P, Hd, Fps25))
        , m_entered(entered)
        , m_release(release)
    {
    }
    ~HeldVideoFrame() override
    {
        // The destructor of the derived class runs before that of VideoFrame, so the picture is
        // intact while it waits. It first tells the test that the thread has arrived and then
        // blocks. Should the frame be destroyed on the test's own thread, that thread would wait
        // for a release it has to give itself.
        m_entered.release();
        m_release.acquire();
    }

private:
    QSemaphore &m_entered;
    QSemaphore &m_release;
};

class HeldAudioFrame : public AudioFrame
{
public:
    // The sound counterpart of the held picture, 480 samples or 10 ms long.
    HeldAudioFrame(QSemaphore &entered, QSemaphore &release)
        : AudioFrame(Int16Stereo, 480)
        , m_entered(entered)
        , m_release(release)
    {
        // Silence of 480 samples at 4 bytes each, since a frame made from a sample count has no
        // content given to it.
        memset(planeData(0), 0, 480 * 4);
    }
    ~HeldAudioFrame() override
    {
        m_entered.release();
        m_release.acquire();
    }

private:
    QSemaphore &m_entered;
    QSemaphore &m_release;
};

class ProgressLog : public QObject
{
public:
    // The direct connection runs the lambda on whichever thread emits the signal, so each report
    // is stored at once and without an event loop, which the tests do not run. This is also why
    // the list needs a lock.
    explicit ProgressLog(MediaRecorder *recorder)
    {
        connect(recorder, &MediaRecorder::recorderProgressUpdated, this,
                [this](const RecorderProgressInfo &info) {
                    QMutexLocker locker(&m_mutex);
                    m_infos.append(info);
                },
                Qt::DirectConnection);
    }
    QList<RecorderProgressInfo> infos() const
    {
        // The copy is made under the lock, so the caller can walk through it while reports still
        // come in.
        QMutexLocker locker(&m_mutex);
        return m_infos;
    }

private:
    mutable QMutex m_mutex;
    QList<RecorderProgressInfo> m_infos;
};

} // namespace

// 2 s of sound and 50 pictures into a file and into a buffer: one AAC and one H.264 stream
// of about 2 s come back, with rising timestamps and the last pictures and sound present.
class Mp4RecordingTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(Mp4RecordingTest, WritesBothStreamsToTheEnd)
{
    const bool intoBuffer = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.mp4"));
    QFile file(path);
    QBuffer buffer;
    // The cast on one side gives both branches the common type QIODevice *, as QBuffer * and QFile
    // * do not convert to each other.
    QIODevice *device = intoBuffer ? static_cast<QIODevice *>(&buffer) : &file;

    const MuxerInfo mp4(MuxerId::MP4);
    std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(mp4, nullptr));
    ASSERT_TRUE(recorder->isValid());
    ProgressLog progress(recorder.get());
    recorder->setOutputDevice(device);
    // Streams are numbered in the order they are added, before start. The same numbers later pick
    // the streams of the file that is read back.
    const int audio = recorder->addStream(audioConfig(mp4, Int16Stereo));
    const int video = recorder->addStream(videoConfig(mp4));
    EXPECT_EQ(audio, 0);
    EXPECT_EQ(video, 1);
    ASSERT_TRUE(recorder->start());
    EXPECT_TRUE(recorder->start()); // already started: nothing more
    // 20 pieces of 100 ms of sound among 50 pictures of 40 ms, in time order.
    int audioSent = 0;
    for (int i = 0; i < 50; ++i) {
        // A piece of sound goes in once its start is not later than the picture's: piece 1 at 100
        // ms goes with picture 3 at 120 ms, and piece 19 at 1900 ms with picture 48 at 1920 ms.
        // All 20 are thus sent before the pictures end.
        if (audioSent < 20 && audioSent * 100 <= i * 40) {
            recorder->addNextFrame(audio, toneFrame(Int16Stereo, qint64(audioSent) * 4800));
            ++audioSent;
        }
        recorder->addNextFrame(video, pictureFrame(i));
    }
    ASSERT_EQ(audioSent, 20);
    const qint64 bytesBeforeStop = static_cast<MediaRecorderImpl *>(recorder.get())->sink()->bytesWritten();
    // stop finishes both encoders and the container and closes the device, so the byte count is
    // final after it and not before.
    recorder->stop();
    EXPECT_FALSE(device->isOpen());
    const qint64 bytesWritten = static_cast<MediaRecorderImpl *>(recorder.get())->sink()->bytesWritten();
    EXPECT_GE(bytesWritten, bytesBeforeStop);

    if (intoBuffer) {
        EXPECT_EQ(bytesWritten, buffer.data().size());
        // readBack needs a path, so the buffer's bytes go into a file. That file is closed when
        // the block ends, before it is opened for reading.
        QFile copy(path);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(buffer.data());
    } else {
        EXPECT_EQ(bytesWritten, QFileInfo(path).size());
    }

    double duration = 0;
    const QList<StreamReadBack> streams = readBack(path, &duration);
    ASSERT_EQ(streams.size(), 2);
    EXPECT_EQ(streams.at(audio).codec, QStringLiteral("aac"));
    EXPECT_EQ(streams.at(video).codec, QStringLiteral("h264"));
    EXPECT_NEAR(duration, 2.0, 0.15);
    // Every picture, the last ones included.
    EXPECT_EQ(streams.at(video).pts.size(), 50);
    EXPECT_NEAR(streams.at(video).endSeconds, 2.0, 0.05);
    // Decoding times are checked and not display times, because the encoder may reorder pictures.
    EXPECT_TRUE(strictlyRising(streams.at(video).dts));
    // 96000 samples in frames of 1024: the last partial frame too.
    EXPECT_GE(streams.at(audio).pts.size(), 94);
    EXPECT_GE(streams.at(audio).endSeconds, 2.0);
    EXPECT_TRUE(strictlyRising(streams.at(audio).pts));

    // Progress: the first with the first packet, then at most once per media second, never
    // backwards, and never more bytes than the container has.
    const QList<RecorderProgressInfo> infos = progress.infos();
    ASSERT_FALSE(infos.isEmpty());
    // Reports at least 1000 ms apart fit into 2 s three times at most, near 0, 1 and 2 s.
    EXPECT_LE(infos.size(), 3);
    for (int i = 1; i < infos.size(); ++i) {
        EXPECT_GE(infos.at(i).durationMillis() - infos.at(i - 1).durationMillis(), 1000);
        EXPECT_GE(infos.at(i).bytesWritten(), infos.at(i - 1).bytesWritten());
    }
    EXPECT_LE(infos.last().bytesWritten(), bytesWritten);
}

// Runs the test twice and names the runs after the device instead of the values false and true.
INSTANTIATE_TEST_SUITE_P(Devices, Mp4RecordingTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Buffer" : "File"; });

// The message editor's voice message: the OPUS container's default codec at the format
// it takes closest to the captured one.
TEST(MediaRecorderTest, OpusVoiceMessage)
{
    const MuxerInfo opus(MuxerId::OPUS);
    ASSERT_TRUE(opus.hasAudioCodecs());
    const AudioFrameFormat captured(AudioFrameFormat::Int16, 44100, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("voice.opus"));
    QFile file(path);
    std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(opus, nullptr));
    recorder->setOutputDevice(&file);
    // The captured rate of 44100 is not the one encoded: the settings pick the nearest rate the
    // codec lists, so this recording also goes through the resampler.
    const int index = recorder->addStream(audioConfig(opus, captured));
    ASSERT_EQ(index, 0);
    ASSERT_TRUE(recorder->start());
    // 15 pieces of 4410 samples at 44100 Hz are 1.5 s. The piece length is given because the
    // default of 4800 is 100 ms at 48000 Hz only.
    for (int i = 0; i < 15; ++i)
        recorder->addNextFrame(index, toneFrame(captured, qint64(i) * 4410, 4410));
    recorder->stop();

    const QList<StreamReadBack> streams = readBack(path);
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams.at(0).codec, QStringLiteral("opus"));
    EXPECT_TRUE(strictlyRising(streams.at(0).pts));
    // 1.5 s resampled to 48 kHz, the last chunk padded.
    EXPECT_GE(streams.at(0).endSeconds, 1.49);
    EXPECT_LE(streams.at(0).endSeconds, 1.6);
}

// Stopping drains: the frames still queued behind a busy encoder are encoded, so the end
// of the recording is kept.
TEST(MediaRecorderTest, StopEncodesWhatIsStillQueued)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("drain.mp4"));
    QFile file(path);
    const MuxerInfo mp4(MuxerId::MP4);
    std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(mp4, nullptr));
    recorder->setOutputDevice(&file);
    const int audio = recorder->addStream(audioConfig(mp4, Int16Stereo));
    const int video = recorder->addStream(videoConfig(mp4));
    ASSERT_TRUE(recorder->start());

    // Each stream reports its arrival on its own semaphore, while both held frames wait on the
    // same release, which therefore has to be released twice.
    QSemaphore audioEntered, videoEntered, release;
    auto *heldAudio = new HeldAudioFrame(audioEntered, release);
    heldAudio->setPresentationTime(0);
    recorder->addNextFrame(audio, MediaFramePtr(heldAudio));
    auto *heldVideo = new HeldVideoFrame(videoEntered, release);
    heldVideo->setPresentationTime(0);
    recorder->addNextFrame(video, MediaFramePtr(heldVideo));
    // Waiting for both threads makes sure the held frames have left their queues before more are
    // added. The 30 s limit turns a stuck thread into a failure instead of a hang.
    ASSERT_TRUE(audioEntered.tryAcquire(1, 30000));
    ASSERT_TRUE(videoEntered.tryAcquire(1, 30000));
    // Both threads hold: 3 s of sound and 30 pictures wait in the queues.
    for (int i = 0; i < 30; ++i)
        recorder->addNextFrame(audio, toneFrame(Int16Stereo, 480 + qint64(i) * 4800));
    // Numbering starts at 1, since the held picture has taken time 0. Thirty pictures stay below
    // the queue's limit of 50.
    for (int i = 1; i <= 30; ++i)
        recorder->addNextFrame(video, pictureFrame(i));
    // Let the threads go only once stop waits for them.
    std::thread releaser([&release] {
        // stop blocks the test's thread, so another thread has to release the frames. The delay
        // lets stop begin first, while the queues are still full.
        QThread::msleep(200);
        release.release(2);
    });
    recorder->stop();
    // The thread uses the semaphore by reference and must be finished before the test leaves this
    // scope.
    releaser.join();

    const QList<StreamReadBack> streams = readBack(path);
    ASSERT_EQ(streams.size(), 2);
    // The held picture and the 30 queued ones.
    EXPECT_EQ(streams.at(video).pts.size(), 31);
    EXPECT_NEAR(streams.at(video).endSeconds, 31 / 25.0, 0.05);
    // 480 + 144000 samples, the last partial AAC frame padded with silence.
    EXPECT_GE(streams.at(audio).endSeconds, (480 + 144000) / 48000.0);
    // The 144480 samples last 3.01 s, and up to 2048 more, two AAC frames of 1024, are allowed for
    // padding.
    EXPECT_LE(streams.at(audio).endSeconds, (480 + 144000 + 2048) / 48000.0);
}

// A picture size off the 16 grid is coded on the next multiple of 16.
TEST(MediaRecorderTest, CodedSizeIsAMultipleOf16)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wide.mp4"));
    QFile file(path);
    const MuxerInfo mp4(MuxerId::MP4);
    // 1366 / 16 is 85.375, so the width goes up to 86 * 16 = 1376, while 768 is already 48 * 16
    // and stays.
    const QSize size(1366, 768);
    std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(mp4, nullptr));
    recorder->setOutputDevice(&file);
    const int video = recorder->addStream(videoConfig(mp4, size));
    ASSERT_EQ(video, 0);
    ASSERT_TRUE(recorder->start());
    for (int i = 0; i < 5; ++i)
        recorder->addNextFrame(video, pictureFrame(i, size));
    recorder->stop();
    const QList<StreamReadBack> streams = readBack(path);
    ASSERT_EQ(streams.size(), 1);
    EXPECT_EQ(streams.at(0).width, 1376);
    EXPECT_EQ(streams.at(0).height, 768);
    EXPECT_EQ(streams.at(0).pts.size(), 5);
}

// Video timestamps come from the pictures' own times, made strictly rising; a picture
// that comes too early goes right after its predecessor.
TEST(MediaRecorderTest, RepeatedVideoTimesAreMadeRising)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("times.mp4"));
    QFile file(path);
    std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(MuxerInfo(MuxerId::MP4), nullptr));
    recorder->setOutputDevice(&file);
    // Both sides of 160 by 128 are multiples of 16, so the rounding of the coded size plays no
    // part here.
    const VideoStreamConfig config(AV_CODEC_ID_H264, PixelFormat::Format_YUV420P, QSize(160, 128), Fps25, 300, 0);
    const int video = recorder->addStream(config);
    ASSERT_TRUE(recorder->start());
    // Times 0, 0, 5, 3 (frame periods): stamped 0, 1, 5, 6.
    for (const qint64 time : {0, 0, 5, 3}) {
        MediaFramePtr frame = pictureFrame(0, QSize(160, 128));
        frame->setPresentationTime(time);
        recorder->addNextFrame(video, std::move(frame));
    }
    recorder->stop();
    const QList<StreamReadBack> streams = readBack(path);
    ASSERT_EQ(streams.size(), 1);
    QList<qint64> pts = streams.at(0).ptsMillis;
    // Packets are read in decoding order, so the times are sorted before comparing. At 40 ms per
    // picture, the stamps 0, 1, 5 and 6 are 0, 40, 200 and 240 ms: the second 0 moves to 1, and
    // the 3 that follows 5 moves to 6.
    std::sort(pts.begin(), pts.end());
    EXPECT_EQ(pts, (QList<qint64>{0, 40, 200, 240}));
}

// The refusals and their messages; the recorder stays usable where it should.
TEST(MediaRecorderTest, RefusesBadUse)
{
    const MuxerInfo mp4(MuxerId::MP4);
    {
        testkit::LogCapture log;
        // Creation still returns an object when the container info is null. It is invalid, and
        // each call on it must fail cleanly, stop included.
        std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(MuxerInfo(), nullptr));
        EXPECT_FALSE(recorder->isValid());
        EXPECT_EQ(recorder->addStream(audioConfig(mp4, Int16Stereo)), -1);
        EXPECT_FALSE(recorder->start());
        recorder->stop();
        // Just the start of the message is compared, as the rest is FFmpeg's own error text.
        EXPECT_TRUE(log.messages(QtCriticalMsg).first().startsWith(
            QStringLiteral("Failed to call avformat_alloc_output_context2, error: ")));
        EXPECT_TRUE(log.contains(QStringLiteral("Media recorder is in error state")));
    }
    {
        // No streams: refused, but the recorder stays valid.
        testkit::LogCapture log;
        std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(mp4, nullptr));
        EXPECT_FALSE(recorder->start());
        EXPECT_TRUE(recorder->isValid());
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("No media streams")});
    }
    {
        // A device deleted by its owner before start.
        testkit::LogCapture log;
        std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(mp4, nullptr));
        auto *buffer = new QBuffer;
        recorder->setOutputDevice(buffer);
        // With a stream in place, the missing device is the one reason left for start to fail.
        ASSERT_EQ(recorder->addStream(audioConfig(mp4, Int16Stereo)), 0);
        delete buffer;
        EXPECT_FALSE(recorder->start());
        // Unlike missing streams, a vanished device leaves the recorder invalid.
        EXPECT_FALSE(recorder->isValid());
        EXPECT_TRUE(log.contains(QStringLiteral("Output device is null")));
    }
    {
        // Sound on a picture-only container, an encoder missing from the build, a wrong
        // index, a frame of the wrong kind and of the wrong format.
        testkit::LogCapture log;
        const MuxerInfo h264(MuxerId::H264);
        std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(h264, nullptr));
        EXPECT_EQ(recorder->addStream(audioConfig(mp4, Int16Stereo)), -1);
        EXPECT_TRUE(recorder->isValid());
        // The next check depends on FFmpeg having no VP6 encoder, so the test stops here if the
        // build has one.
        ASSERT_EQ(avcodec_find_encoder(AV_CODEC_ID_VP6), nullptr);
        EXPECT_EQ(recorder->addStream(VideoStreamConfig(AV_CODEC_ID_VP6, PixelFormat::Format_YUV420P, Hd, Fps25, 500, 10)),
                  -1);
        const int video = recorder->addStream(videoConfig(h264, QSize(160, 128)));
        // The two refused streams took no number, so the first accepted one is still 0.
        ASSERT_EQ(video, 0);
        ASSERT_TRUE(recorder->start());
        recorder->addNextFrame(2, pictureFrame(0, QSize(160, 128)));
        recorder->addNextFrame(video, toneFrame(Int16Stereo, 0));
        recorder->stop();
        recorder->addNextFrame(video, pictureFrame(1, QSize(160, 128))); // after stop: dropped quietly
        // Four messages in the order of the calls. The frame added after stop must not appear as a
        // fifth.
        EXPECT_EQ(log.messages(QtCriticalMsg),
                  (QStringList{QStringLiteral("Output format is not supporting audio"),
                               QStringLiteral("Video codec %1 was not found").arg(int(AV_CODEC_ID_VP6)),
                               QStringLiteral("Stream not found by index: 2"),
                               QStringLiteral("Media frame is not video frame")}));
    }
    {
        testkit::LogCapture log;
        std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(mp4, nullptr));
        const int audio = recorder->addStream(audioConfig(mp4, Int16Stereo));
        ASSERT_TRUE(recorder->start()); // into the device that keeps nothing
        // The stream was set up for 48000 Hz input, so a frame at 44100 Hz is refused even though
        // its sample format and channels match.
        recorder->addNextFrame(audio, toneFrame(AudioFrameFormat(AudioFrameFormat::Int16, 44100, 2), 0));
        recorder->stop();
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Wrong audio format of an input audio frame")});
    }
}

// The 51st picture waiting behind a busy encoder is refused.
TEST(MediaRecorderTest, VideoQueueHoldsFiftyFrames)
{
    const MuxerInfo mp4(MuxerId::MP4);
    std::unique_ptr<MediaRecorder> recorder(MediaRecorder::createImpl(mp4, nullptr));
    const int video = recorder->addStream(videoConfig(mp4));
    ASSERT_TRUE(recorder->start());
    QSemaphore entered, release;
    recorder->addNextFrame(video, MediaFramePtr(new HeldVideoFrame(entered, release)));
    // The held picture has left the queue once its destructor runs, so it takes none of the 50
    // places. Without this wait the count could be off by one.
    ASSERT_TRUE(entered.tryAcquire(1, 30000));
    testkit::LogCapture log;
    for (int i = 1; i <= 50; ++i)
        recorder->addNextFrame(video, pictureFrame(i));
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    // The queue refuses the newcomer and logs it, and the caller is not made to wait for a free
    // place.
    recorder->addNextFrame(video, pictureFrame(51));
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("ThreadSafeQueue is full (size=50)")});
    // The release has to come before stop, which waits for the encoder to work off its queue and
    // would otherwise never return.
    release.release();
    recorder->stop();
}
