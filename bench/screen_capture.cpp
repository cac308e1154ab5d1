// On a private Xvfb of 1920 x 1080: the cost of one frame from a Screen target's capture
// to the producer's ScreenCaptureFrame (grab, copy into the image, the 50 ms emission
// step, numbering), and the same for a full-screen desktop rectangle, against a bare
// XShmGetImage of the root into a preallocated segment wrapped in a QImage. The timers
// of the capture are left idle: each iteration runs one grab and one emission directly.
// A second baseline adds one plain copy of the grabbed pixels to the bare grab.
// CPU time per second at 20 frames per second = cpu ms per frame x 20 / 1000.
#include "RatioReporter.h"

#include "ScreenCaptureFrameProducer.h"
#include "impl/MultimediaScreenCapturer.h"
#include "impl/ScreenFrameProducerImpl.h"
#include "impl/ScreenGrabber.h"
#include "impl/X11CaptureSource.h"

#include "testkit/XvfbServer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstring>

using namespace screen_capture_impl;

namespace {

// Runs `step` once per iteration and checks that each produced exactly one frame.
template<typename Step>
void runFrames(benchmark::State &state, ScreenFrameProducerImpl &producer, Step step)
{
    quint64 frames = 0;
    QObject::connect(&producer, &ScreenCaptureFrameProducer::screenCaptureFrameReady,
                     [&](const ScreenCaptureFrame &frame) {
                         if (!frame.image.isNull())
                             ++frames;
                     });
    producer.start();
    for (auto _ : state)
        step();
    if (frames != quint64(state.iterations()))
        state.SkipWithError("a step gave no frame");
    state.counters["fps_at_one_core"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

void BM_ScreenTargetToFrame(benchmark::State &state)
{
    auto *capturer = new MultimediaScreenCapturer(ScreenCaptureTarget(QGuiApplication::primaryScreen()), nullptr);
    ScreenFrameProducerImpl producer([capturer](const ScreenCaptureTarget &) { return capturer; }, nullptr);
    producer.setScreenCaptureTarget(ScreenCaptureTarget(QGuiApplication::primaryScreen()));
    auto *source = capturer->findChild<X11CaptureSource *>();
    runFrames(state, producer, [&] {
        QMetaObject::invokeMethod(source, "grabFrame", Qt::DirectConnection);
        QMetaObject::invokeMethod(capturer, "emitNextScreenshot", Qt::DirectConnection);
    });
}
BENCHMARK(BM_ScreenTargetToFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_FullScreenRectangleToFrame(benchmark::State &state)
{
    const ScreenCaptureTarget target(QGuiApplication::primaryScreen()->geometry());
    auto *grabber = new ScreenGrabber(target, nullptr);
    ScreenFrameProducerImpl producer([grabber](const ScreenCaptureTarget &) { return grabber; }, nullptr);
    producer.setScreenCaptureTarget(target);
    runFrames(state, producer, [&] { QMetaObject::invokeMethod(grabber, "makeScreenshot", Qt::DirectConnection); });
}
BENCHMARK(BM_FullScreenRectangleToFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// The bare grab, and optionally one plain copy of its pixels into an image of its own
// (what any consumer that keeps the frame past the next grab has to pay at least).
void bareGrab(benchmark::State &state, bool copy)
{
    Display *display = XOpenDisplay(nullptr);
    const int screen = DefaultScreen(display);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);
    XShmSegmentInfo info{};
    XImage *image = XShmCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                                    ZPixmap, nullptr, &info, unsigned(width), unsigned(height));
    info.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
    info.shmaddr = image->data = static_cast<char *>(shmat(info.shmid, nullptr, 0));
    info.readOnly = False;
    XShmAttach(display, &info);
    XSync(display, False);
    shmctl(info.shmid, IPC_RMID, nullptr);
    QImage target(width, height, QImage::Format_ARGB32_Premultiplied);
    quint64 sum = 0;
    for (auto _ : state) {
        XShmGetImage(display, RootWindow(display, screen), image, 0, 0, AllPlanes);
        const QImage wrapped(reinterpret_cast<const uchar *>(image->data), width, height, image->bytes_per_line,
                             QImage::Format_RGB32);
        if (copy) {
            for (int y = 0; y < height; ++y)
                std::memcpy(target.scanLine(y), wrapped.constScanLine(y), size_t(width) * 4);
            sum += target.constScanLine(height / 2)[0];
        } else {
            sum += wrapped.constScanLine(height / 2)[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    XShmDetach(display, &info);
    image->data = nullptr;
    XDestroyImage(image);
    shmdt(info.shmaddr);
    XCloseDisplay(display);
}

void BM_BareShmGrab(benchmark::State &state)
{
    bareGrab(state, false);
}
BENCHMARK(BM_BareShmGrab)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_BareShmGrabAndCopy(benchmark::State &state)
{
    bareGrab(state, true);
}
BENCHMARK(BM_BareShmGrabAndCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    testkit::XvfbServer xvfb;
    if (!xvfb.start(QStringLiteral("1920x1080x24"))) {
        std::fprintf(stderr, "%s\n", qPrintable(xvfb.errorString()));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication app(argc, argv);
        RatioReporter reporter({{"screen target to frame / bare shared-memory grab",
                                 "BM_ScreenTargetToFrame/min_time:2.000/real_time",
                                 "BM_BareShmGrab/min_time:2.000/real_time"},
                                {"full-screen rectangle to frame / bare shared-memory grab",
                                 "BM_FullScreenRectangleToFrame/min_time:2.000/real_time",
                                 "BM_BareShmGrab/min_time:2.000/real_time"},
                                {"screen target to frame / bare grab and one copy",
                                 "BM_ScreenTargetToFrame/min_time:2.000/real_time",
                                 "BM_BareShmGrabAndCopy/min_time:2.000/real_time"}});
        result = reporter.run(argc, argv);
    }
    return result;
}
