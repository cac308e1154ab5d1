// On a private Xvfb of 1920 x 1080: the whole screen shared as a desktop region for 10 s
// through the real sharer (capture, encoder, requests) into the in-process server, with a
// box moving over a backdrop, against the same captured frames (the first ones kept and
// replayed in turn) fed straight into a VideoStreamEncoder of the sharer's configuration
// at the sharer's frame rate for 10 s, in the same process with the server still running.
// Frames delivered are the frame requests the server received (sharer) and the frames
// encoded (baseline). CPU time is the whole process's (all threads, the in-process server
// included); Xvfb's CPU time per frame is given apart. The reported time of each run is
// its CPU time per frame, so the printed ratio is that of the CPU time per frame.
#include "RatioReporter.h"

#include "ScreenSharingControl.h"
#include "ScreenSharingWizard.h"
#include "impl/ScreenSharer.h"
#include "impl/ScreenSharerPool.h"

#include "Model.h"
#include "RoomPool.h"
#include "core/NetworkMessageType.h"
#include "video_stream_kit/VideoStreamEncoder.h"

#include "testkit/ScriptedApplicationPermissions.h"
#include "testkit/TempHome.h"
#include "testkit/ViewProfilesFixture.h"
#include "testkit/XvfbServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <ctime>

#include <unistd.h>
#include <memory>
#include <vector>

namespace csp = client_server_protocol;
using screen_sharer_impl::ScreenSharer;
using screen_sharer_impl::ScreenSharerPool;

namespace {

constexpr int RunMs = 10000;
// Captured frames kept for the baseline (8 MB each).
constexpr int KeptFrames = 20;

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// CPU seconds of this process's child Xvfb (the X side of each grab), 0 when not found.
double xvfbCpuSeconds()
{
    double seconds = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(pid.trimmed())));
            if (pid.trimmed().isEmpty() || !stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            const int close = line.lastIndexOf(')');
            if (close < 0 || !line.left(close).contains("(Xvfb"))
                continue;
            // After the name: state is field 3, utime and stime fields 14 and 15.
            const QList<QByteArray> fields = line.mid(close + 2).split(' ');
            if (fields.size() > 12)
                seconds += (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
        }
    }
    return seconds;
}

// A full-screen backdrop of stripes with a box moving over it at the capture's rate; only
// the box's old and new places are repainted.
class MovingBoxBackdrop : public QWidget
{
public:
    MovingBoxBackdrop()
        : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const QRect old = box();
            ++m_step;
            update(old.united(box()));
        });
        m_timer.start(50);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        const QRect r = event->rect();
        for (int x = r.left() / 40 * 40; x <= r.right(); x += 40)
            p.fillRect(QRect(x, r.top(), 40, r.height()) & r, (x / 40) % 2 ? QColor(40, 90, 160) : QColor(230, 230, 220));
        const QRect b = box();
        p.fillRect(b & r, QColor::fromHsv((m_step * 7) % 360, 200, 230));
        p.setPen(Qt::black);
        p.drawText(b, Qt::AlignCenter, QString::number(m_step));
    }

private:
    QRect box() const
    {
        const int x = (m_step * 24) % (width() - 480);
        const int y = (m_step * 12) % (height() - 270);
        return QRect(x, y, 480, 270);
    }

    QTimer m_timer;
    int m_step = 0;
};

// The demo organisation on the in-process server with "alice" logged in.
class SharingSetting : public testkit::ViewProfilesFixture
{
public:
    void TestBody() override {}
    void setUp() { SetUp(); }
    void tearDown() { TearDown(); }
    using ViewProfilesFixture::context;
    using ViewProfilesFixture::roomId;
    using ViewProfilesFixture::server;
};

SharingSetting *setting = nullptr;
std::vector<QImage> capturedFrames;
VideoStreamEncoderConfig sharerConfig;

void reportRun(benchmark::State &state, int frames, double cpuSeconds, double wallSeconds, double xvfbSeconds)
{
    if (frames <= 0) {
        state.SkipWithError("no frame delivered");
        return;
    }
    state.SetIterationTime(cpuSeconds / frames);
    state.counters["frames"] = frames;
    state.counters["fps"] = frames / wallSeconds;
    state.counters["cpu_ms_per_frame"] = cpuSeconds * 1000.0 / frames;
    state.counters["cpu_cores"] = cpuSeconds / wallSeconds;
    state.counters["xvfb_cpu_ms_per_frame"] = xvfbSeconds * 1000.0 / frames;
}

void BM_RegionThroughSharer(benchmark::State &state)
{
    for (auto _ : state) {
        testkit::ScriptedApplicationPermissions permissions;
        permissions.setStatus(ApplicationPermissionStatus::Granted);
        ViewContext *alice = setting->context(QStringLiteral("alice"));
        const qint64 design = setting->roomId(QStringLiteral("alice"), QStringLiteral("Design"));
        ScreenSharerPool::instance(alice);
        alice->model()->roomPool()->getOrCreateCRoom(design)->setScreenSharingEnabled(true);
        QPointer<ScreenSharer> sharer = ScreenSharerPool::instance(alice)->findScreenSharerByRoomId(design);
        ScreenSharingWizard *wizard = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            for (ScreenSharingWizard *w : top->findChildren<ScreenSharingWizard *>())
                wizard = w;
        if (!sharer || !wizard) {
            state.SkipWithError("no sharer or wizard");
            return;
        }
        const QRect region = QGuiApplication::primaryScreen()->geometry();
        emit wizard->finished(ScreenSharingWizardResult(ScreenCaptureTarget(region),
                                                        ScreenSharingPictureQuality::Medium, false,
                                                        FlatSet<qint64>(), false));
        wizard->window()->hide();
        if (!sharer->control()
            || !testkit::waitUntil([&] { return sharer->control()->isScreenSharingEnabled(); }, 30000)) {
            state.SkipWithError("sharing did not start");
            return;
        }
        QObject::connect(sharer->frameProducer(), &ScreenCaptureFrameProducer::screenCaptureFrameReady,
                         [](const ScreenCaptureFrame &frame) {
                             if (capturedFrames.size() < KeptFrames && !frame.image.isNull())
                                 capturedFrames.push_back(frame.image.copy());
                         });
        // Past the first key frame and the control window's first paint.
        testkit::processEventsFor(1000);
        const auto type = csp::NetworkMessageType::SendScreenVideoFrameRequest;
        const int before = setting->server->receivedMessageCount(type);
        const double cpuBefore = processCpuSeconds();
        const double xvfbBefore = xvfbCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        testkit::processEventsFor(RunMs);
        const double cpu = processCpuSeconds() - cpuBefore;
        const double xvfb = xvfbCpuSeconds() - xvfbBefore;
        const double wallSeconds = wall.nsecsElapsed() / 1e9;
        const int frames = setting->server->receivedMessageCount(type) - before;
        sharerConfig = sharer->encoder()->config();
        reportRun(state, frames, cpu, wallSeconds, xvfb);
        state.counters["captured_frame_width"] = capturedFrames.empty() ? 0 : capturedFrames.front().width();

        sharer->control()->close();
        testkit::waitUntil([&] { return !sharer; }, 30000);
        testkit::processEventsFor(500);
    }
}
BENCHMARK(BM_RegionThroughSharer)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CapturedFramesIntoEncoder(benchmark::State &state)
{
    for (auto _ : state) {
        if (capturedFrames.empty() || !sharerConfig.isValid()) {
            state.SkipWithError("the sharer's run kept no frames");
            return;
        }
        std::unique_ptr<VideoStreamEncoder> encoder(VideoStreamEncoder::createImpl(nullptr));
        if (!encoder->setConfig(sharerConfig) || !encoder->start()) {
            state.SkipWithError("the encoder did not start");
            return;
        }
        int encoded = 0;
        QObject::connect(encoder.get(), &VideoStreamEncoder::frameEncoded, encoder.get(),
                         [&](const EncodedVideoFrame &) { ++encoded; });
        quint32 number = 0;
        QTimer feed;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            encoder->enqueueFrame(VideoFrame(number, capturedFrames[number % capturedFrames.size()]));
            ++number;
        });
        feed.start(int(1000.0 / ScreenSharer::FrameRate));
        testkit::processEventsFor(1000);
        const int before = encoded;
        const double cpuBefore = processCpuSeconds();
        const double xvfbBefore = xvfbCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        testkit::processEventsFor(RunMs);
        const double cpu = processCpuSeconds() - cpuBefore;
        const double xvfb = xvfbCpuSeconds() - xvfbBefore;
        const double wallSeconds = wall.nsecsElapsed() / 1e9;
        const int frames = encoded - before;
        feed.stop();
        encoder->stop();
        reportRun(state, frames, cpu, wallSeconds, xvfb);
        int distinct = 1;
        for (size_t i = 1; i < capturedFrames.size(); ++i)
            distinct += capturedFrames[i] != capturedFrames[i - 1] ? 1 : 0;
        state.counters["kept_frames"] = double(capturedFrames.size());
        state.counters["kept_frames_changed"] = distinct;
    }
}
BENCHMARK(BM_CapturedFramesIntoEncoder)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    testkit::TempHome home;
    testkit::XvfbServer xvfb;
    if (!xvfb.start(QStringLiteral("1920x1080x24"))) {
        std::fprintf(stderr, "%s\n", qPrintable(xvfb.errorString()));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("TZ", "UTC");
    tzset();
    int result = 0;
    {
        QApplication app(argc, argv);
        MovingBoxBackdrop backdrop;
        backdrop.show();
        SharingSetting sharing;
        sharing.setUp();
        setting = &sharing;
        RatioReporter reporter("cpu per frame, sharer / captured frames into the encoder",
                               "BM_RegionThroughSharer/iterations:1/manual_time",
                               "BM_CapturedFramesIntoEncoder/iterations:1/manual_time");
        result = reporter.run(argc, argv);
        capturedFrames.clear();
        setting = nullptr;
        sharing.tearDown();
    }
    return result;
}
