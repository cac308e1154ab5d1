// A 1080p H.264 file (made by the ffmpeg command at start) decoded through the player's
// video handler, every frame handed to a video surface as the player does, as fast as it
// goes; against a bare libavcodec decode loop over the same file (same decoder, default
// options). Both begin each run with a seek to the start. Compare BM_VideoHandler with
// BM_BareDecode for the ratio. BM_RealTimePlayback plays the file on the handler's own
// thread at its frame rate and counts the frames that reached the surface more than one
// frame interval after their time (late_frames: shown late or, by a display, skipped).
#include "RatioReporter.h"

#include "MediaInfo.h"
#include "impl/MediaContext.h"
#include "impl/VideoHandler.h"
#include "impl/ffmpeg/VideoSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

using media_player::MediaInfo;
using media_player_impl::SharedAVFrame;

namespace {

// Together with Seconds this fixes the length of the test file at 120 frames. The ffmpeg
// arguments, the check for missing frames and the lateness limit are derived from these two.
constexpr int FramesPerSecond = 30;
constexpr int Seconds = 4;

// Returns a reference to the one shared path. makeFile() writes it, and the benchmarks read it, so
// main makes the file before it runs them.
QString &filePath()
{
    static QString path;
    return path;
}

// Returns false if ffmpeg can't be started, needs more than 300 s or exits with an error code. The
// file lives in the given directory and disappears with it, so dir must outlast the benchmarks.
bool makeFile(const QTemporaryDir &dir)
{
    filePath() = dir.filePath("bench1080p.mp4");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                            QString("testsrc2=size=1920x1080:rate=%1:duration=%2").arg(FramesPerSecond).arg(Seconds),
                            "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", filePath()});
    return ffmpeg.waitForFinished(300000) && ffmpeg.exitCode() == 0;
}

void BM_VideoHandler(benchmark::State &state)
{
    const MediaInfo info = MediaInfo::createFrom(filePath());
    // Declared before the handler, so it is destroyed after it and the handler never emits to a
    // dead surface.
    media_player_impl::VideoSurface surface(info.videoMetadata());
    media_player_impl::VideoHandler handler(info);
    qint64 frames = 0;
    // A signal emitted on this thread runs the lambda at once, so the count is current although no
    // event loop is running here.
    QObject::connect(&handler, &media_player_impl::VideoHandler::frameChanged, &surface,
                     [&](const SharedAVFrame &frame) {
                         surface.setVideoFrame(frame);
                         ++frames;
                     });
    handler.init();
    for (auto _ : state) {
        // The count restarts with each iteration, which also discards a frame delivered during
        // init().
        frames = 0;
        handler.seek(0);
        handler.start();
        // What the service timer does, frame after frame, without waiting.
        while (handler.state() == media_player_impl::MediaInterface::Playing)
            handler.onServiceTimerTimeout();
        // A run that ends early would look fast, so fewer than 120 frames mark the benchmark as
        // failed.
        if (frames < FramesPerSecond * Seconds)
            state.SkipWithError("frames missing");
    }
    // The library multiplies the value by the number of iterations and divides by the time: 120
    // frames in 10 iterations over 2 s give 600 fps.
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsIterationInvariantRate);
}
// MinTime and UseRealTime become part of the benchmark's name, which main has to spell the same
// way.
BENCHMARK(BM_VideoHandler)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_BareDecode(benchmark::State &state)
{
    // A null pointer makes avformat_open_input allocate the context itself.
    AVFormatContext *format = nullptr;
    if (avformat_open_input(&format, filePath().toUtf8().constData(), nullptr, nullptr) < 0
        || avformat_find_stream_info(format, nullptr) < 0) {
        state.SkipWithError("cannot open");
        return;
    }
    const int stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const AVCodec *codec = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
    AVCodecContext *context = avcodec_alloc_context3(codec);
    // Copies the stream's parameters, including the H.264 headers that MP4 normally stores outside
    // the packets, so it has to come before the codec is opened.
    avcodec_parameters_to_context(context, format->streams[stream]->codecpar);
    avcodec_open2(context, codec, nullptr);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    qint64 frames = 0;
    for (auto _ : state) {
        frames = 0;
        av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD);
        // The previous iteration left the decoder draining, and in that state it accepts no more
        // packets. Flushing resets it and drops what belongs to the old position.
        avcodec_flush_buffers(context);
        bool ended = false;
        while (!ended) {
            if (av_read_frame(format, packet) < 0) {
                // The null packet starts draining. The receive loop below still runs once more
                // after ended is set and collects the frames the decoder had held back.
                avcodec_send_packet(context, nullptr);
                ended = true;
            } else {
                // Packets of other streams are not decoded, but they must be released like the
                // rest.
                if (packet->stream_index == stream)
                    avcodec_send_packet(context, packet);
                av_packet_unref(packet);
            }
            while (avcodec_receive_frame(context, frame) == 0) {
                ++frames;
                av_frame_unref(frame);
            }
        }
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsIterationInvariantRate);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
}
BENCHMARK(BM_BareDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_RealTimePlayback(benchmark::State &state)
{
    const MediaInfo info = MediaInfo::createFrom(filePath());
    const double timebase = info.videoMetadata().m_timebase;
    // Integer division gives 33 ms, and a frame counts as late only when it is beyond that.
    const qint64 interval = 1000 / FramesPerSecond;
    qint64 frames = 0;
    qint64 late = 0;
    qint64 maxLateness = 0;
    for (auto _ : state) {
        frames = 0;
        late = 0;
        maxLateness = 0;
        media_player_impl::MediaContext context(info);
        QElapsedTimer clock;
        qint64 firstArrival = -1;
        qint64 firstTime = 0;
        // With context as the receiver, the lambda runs on the thread where context lives, so the
        // counters need no lock. Time a frame spends waiting in that thread's event queue is part
        // of its lateness.
        QObject::connect(&context, &media_player_impl::MediaContext::videoFrameChanged, &context,
                         [&](const SharedAVFrame &frame) {
                             if (context.state() != media_player_impl::MediaInterface::Playing)
                                 return; // the still picture before playing
                             // Converts ticks to milliseconds: with a time base of 1/15360, tick
                             // 512 becomes 33.
                             const qint64 time = qint64(double(frame->best_effort_timestamp) * timebase * 1000.0);
                             const qint64 arrival = clock.elapsed();
                             // The first playing frame sets the zero point of both time scales, so
                             // the delay before playback begins is not counted as lateness.
                             if (firstArrival < 0) {
                                 firstArrival = arrival;
                                 firstTime = time;
                             }
                             ++frames;
                             // If the first frame came at 40 ms with time 0, a frame for 100 ms
                             // that arrives at 175 ms is 35 ms behind and counts as late.
                             const qint64 lateness = arrival - firstArrival - (time - firstTime);
                             maxLateness = std::max(maxLateness, lateness);
                             if (lateness > interval)
                                 ++late;
                         });
        QEventLoop loop;
        QObject::connect(&context, &media_player_impl::MediaInterface::ptsChanged, &loop, [&](qint64 pts) {
            if (pts >= info.durationInMilliseconds())
                loop.quit();
        });
        // Both connections are made before init(), so nothing it emits is missed.
        context.init();
        // Leaves half a second for the still picture and for preparation. The clock starts
        // directly before playback, so it is valid whenever the lambda above reads it.
        QTimer::singleShot(500, &context, [&] {
            clock.start();
            context.start();
        });
        // Ends the wait after 16 s if the end position is never reported. The timer is tied to the
        // loop and does nothing once the loop is gone.
        QTimer::singleShot(Seconds * 4000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state.counters["frames"] = double(frames);
    state.counters["late_frames"] = double(late);
    state.counters["max_late_ms"] = double(maxLateness);
}
// One iteration is enough, since it plays the whole file in real time and the counters describe a
// single run.
BENCHMARK(BM_RealTimePlayback)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QApplication, which reads the variable when it is constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Removes the file when main returns, after all benchmarks have finished.
    QTemporaryDir dir;
    if (!makeFile(dir)) {
        std::fprintf(stderr, "The ffmpeg command could not make the 1080p file\n");
        return 1;
    }
    RatioReporter reporter("video handler / bare libavcodec decode", "BM_VideoHandler/min_time:3.000/real_time",
                           "BM_BareDecode/min_time:3.000/real_time");
    return reporter.run(argc, argv);
}
