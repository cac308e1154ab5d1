/*
 * Checks the PipeWire worker against a real daemon and source node: pixel conversion, buffer
 * limits, cropping, cursor, node removal and library loading. Frames travel from the source
 * through the linked stream to the worker, which emits them on the PipeWire thread into a locked
 * FrameCollector that the test thread polls. The library tests swap in another Pipewire instance
 * and must put null back before it is destroyed. Initialisation is counted in a child process,
 * because it happens once per process.
 */
#include "PipewireFixture.h"

#include "impl/Pipewire.h"

#include <spa/param/video/raw.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QProcess>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace screen_capture_impl;
using Layout = testkit::PipeWireVideoSource::Layout;

namespace {

// The crop cases below are worked out against this size, so changing it changes which of them are
// clipped or rejected.
const QSize FrameSize(800, 600);

} // namespace

// Its helper reports problems with EXPECT and still returns the worker, so callers check
// HasFailure() before relying on it.
class PipewireWorker : public PipewireFixture
{
protected:
    // A worker reading the source's node, its stream active.
    std::unique_ptr<PipewireScreenCapturerWorker> startWorker(testkit::PipeWireVideoSource &source,
                                                              FrameCollector &collector)
    {
        auto worker = std::make_unique<PipewireScreenCapturerWorker>();
        // Attached before init() so that an error raised while connecting is counted too.
        collector.attach(*worker);
        ScreenCastStreamDescription description;
        description.nodeId = source.nodeId();
        // Taken before init() creates the stream's node: ensureLinked() recognises that node by
        // its absence from this list.
        const QList<uint32_t> nodesBefore = source.nodeIds();
        EXPECT_TRUE(worker->init(description, daemon->connectSocket()));
        EXPECT_TRUE(ensureLinked(source, nodesBefore)) << daemon->log().toStdString();
        // Comes last, when the collector is attached and the link is up, so the first frames have
        // somewhere to go.
        worker->setPaused(false);
        return worker;
    }
};

TEST_F(PipewireWorker, ThePatternArrivesInEveryFormatAsRgb32)
{
    // Four formats use 4 bytes per pixel and two use 3, so the pixels of an 800-wide row take 3200
    // or 2400 bytes; all must come out as 32-bit RGB.
    const struct
    {
        const char *name;
        uint32_t format;
    } formats[] = {
        {"BGRx", SPA_VIDEO_FORMAT_BGRx}, {"RGBx", SPA_VIDEO_FORMAT_RGBx}, {"BGRA", SPA_VIDEO_FORMAT_BGRA},
        {"RGBA", SPA_VIDEO_FORMAT_RGBA}, {"RGB", SPA_VIDEO_FORMAT_RGB},   {"BGR", SPA_VIDEO_FORMAT_BGR},
    };
    for (const auto &f : formats) {
        SCOPED_TRACE(f.name);
        auto source = startSource(f.format, FrameSize);
        ASSERT_FALSE(HasFailure());
        // Declared before the worker and so destroyed after it: the PipeWire thread writes into
        // the collector for as long as the worker lives.
        FrameCollector collector;
        auto worker = startWorker(*source, collector);
        ASSERT_TRUE(testkit::waitUntil([&] { return collector.count() > 0; }, 20000)) << daemon->log().toStdString();
        const QImage frame = collector.last().first;
        EXPECT_EQ(frame.format(), QImage::Format_RGB32);
        EXPECT_EQ(frame, expectedImage(QRect(QPoint(0, 0), FrameSize)));
        EXPECT_EQ(collector.errorCount(), 0);
    }
}

TEST_F(PipewireWorker, BuffersAreReadOnlyInsideTheirMapping)
{
    const QRect whole(QPoint(0, 0), FrameSize);
    struct Case
    {
        const char *name;
        Layout layout;
        QRect crop;
        // False means that the picture is dropped quietly, which is not the same as an error.
        bool delivered;
        QRect expectedArea;
    };
    // Stride 0 has to be read as 800 x 4 = 3200 bytes. The clipped crop would end at 1000 x 800,
    // so only 800 - 700 = 100 columns and 600 - 500 = 100 rows remain. The last crop starts beyond
    // both edges and leaves nothing.
    const Case cases[] = {
        {"packed rows", Layout::Packed, {}, true, whole},
        {"chunk stride 0 means width x bytes per pixel", Layout::StrideZero, {}, true, whole},
        {"padded rows", Layout::Padded, {}, true, whole},
        {"a crop region", Layout::Padded, QRect(100, 50, 640, 480), true, QRect(100, 50, 640, 480)},
        {"a crop reaching past the frame is clipped", Layout::Packed, QRect(700, 500, 300, 300), true,
         QRect(700, 500, 100, 100)},
        {"rows past the buffer's end", Layout::StrideTooLong, {}, false, {}},
        {"a chunk starting too late", Layout::OffsetPastEnd, {}, false, {}},
        {"a corrupted chunk", Layout::Corrupted, {}, false, {}},
        {"a crop outside the frame", Layout::Packed, QRect(900, 700, 20, 20), false, {}},
    };
    auto source = startSource(SPA_VIDEO_FORMAT_BGRx, FrameSize);
    ASSERT_FALSE(HasFailure());
    FrameCollector collector;
    // One source and one worker serve all the cases, so a rejected buffer must not break the
    // stream for the next case.
    auto worker = startWorker(*source, collector);
    ASSERT_FALSE(HasFailure());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        source->setLayout(c.layout);
        // Set in every case, since an empty rectangle is what removes the crop left by the case
        // before.
        source->setCrop(c.crop);
        const int sentBefore = source->framesSent();
        // Frames sent before the change may still be under way.
        ASSERT_TRUE(testkit::waitUntil([&] { return source->framesSent() > sentBefore + 3; }, 20000));
        // Cleared only after the old frames have drained; doing it earlier would let a frame with
        // the previous layout be judged by this case.
        collector.clear();
        const int sentAfter = source->framesSent();
        // At least six frames with the new layout go out, so an empty collector means rejection
        // and not a lack of input.
        ASSERT_TRUE(testkit::waitUntil([&] { return source->framesSent() > sentAfter + 5; }, 20000));
        if (c.delivered) {
            ASSERT_TRUE(testkit::waitUntil([&] { return collector.count() > 0; }, 20000));
            EXPECT_EQ(collector.last().first, expectedImage(c.expectedArea));
        } else {
            // No cursor is set on this source, so a rejected picture causes no emission at all,
            // not even one with a null image.
            EXPECT_EQ(collector.count(), 0);
        }
        EXPECT_EQ(collector.errorCount(), 0);
        EXPECT_FALSE(worker->isErrorOccuerd());
    }
}

TEST_F(PipewireWorker, TheCursorIsReportedRelativeToTheCrop)
{
    auto source = startSource(SPA_VIDEO_FORMAT_RGBx, FrameSize);
    ASSERT_FALSE(HasFailure());
    source->setCrop(QRect(100, 50, 640, 480));
    source->setCursor(QPoint(110, 60));
    FrameCollector collector;
    auto worker = startWorker(*source, collector);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(testkit::waitUntil([&] { return collector.count() > 0; }, 20000));
    // The crop's corner is subtracted: 110 - 100 = 10 and 60 - 50 = 10.
    EXPECT_EQ(collector.last().second, QPoint(10, 10));
    EXPECT_EQ(collector.last().first.size(), QSize(640, 480));

    // Without a crop the position is the stream's own; a skipped picture still moves the cursor.
    source->setCrop({});
    // This point lies outside the old crop, which would have turned it into (-95, -43), so the
    // wait below also proves that the crop is gone.
    source->setCursor(QPoint(5, 7));
    source->setLayout(Layout::Corrupted);
    ASSERT_TRUE(testkit::waitUntil([&] { return collector.last().second == QPoint(5, 7); }, 20000));
    // A cursor-only update carries a null image, so receivers have to keep the last picture
    // themselves.
    EXPECT_TRUE(collector.last().first.isNull());
}

TEST_F(PipewireWorker, ASerialTargetsTheNodeByObjectAndRemovalIsAnError)
{
    auto source = startSource(SPA_VIDEO_FORMAT_BGRA, FrameSize);
    ASSERT_FALSE(HasFailure());
    FrameCollector collector;
    auto worker = std::make_unique<PipewireScreenCapturerWorker>();
    collector.attach(*worker);
    ScreenCastStreamDescription description;
    description.nodeId = source->nodeId();
    // startWorker() sets only the node id, so this test repeats its steps by hand to add the
    // serial.
    description.pipewireSerial = source->serial();
    const QList<uint32_t> nodesBefore = source->nodeIds();
    ASSERT_TRUE(worker->init(description, daemon->connectSocket()));
    ASSERT_TRUE(ensureLinked(*source, nodesBefore));
    worker->setPaused(false);
    ASSERT_TRUE(testkit::waitUntil([&] { return collector.count() > 0; }, 20000));
    EXPECT_EQ(collector.last().first, expectedImage(QRect(QPoint(0, 0), FrameSize)));

    testkit::LogCapture log;
    source->removeNode();
    ASSERT_TRUE(testkit::waitUntil([&] { return worker->isErrorOccuerd(); }, 20000));
    // At least one error is required, not exactly one; the flag above is what settles that the
    // worker failed.
    EXPECT_GE(collector.errorCount(), 1);
    // Waited for separately, as the message need not be in the log by the time the flag is seen.
    EXPECT_TRUE(testkit::waitUntil([&] { return log.contains(QStringLiteral("Global registry removed")); }));
}

TEST_F(PipewireWorker, WithoutTheLibraryNothingStartsAndTheDescriptorIsClosed)
{
    struct Case
    {
        const char *name;
        QString library;
        QString loadLog;
    };
    const QString incomplete = QStringLiteral(OMBRIX_INCOMPLETE_PIPEWIRE);
    const Case cases[] = {
        {"missing", QStringLiteral("libpipewire-missing.so.0"),
         QStringLiteral("libpipewire-missing.so.0 not found - screen sharing won't work")},
        {"lacking a function", incomplete,
         QStringLiteral("Failed to load symbol \"pw_stream_set_active\" from pipewire library: ") + incomplete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the library object, whose constructor does the loading and logs the
        // failure.
        testkit::LogCapture log;
        Pipewire library(c.library);
        EXPECT_TRUE(library.isNull());
        // One missing symbol fails the whole load: the function pointers must be null, so that no
        // half-loaded library is used.
        EXPECT_EQ(library.pw_stream_new_simple, nullptr);
        EXPECT_EQ(library.pw_stream_queue_buffer, nullptr);
        EXPECT_TRUE(log.contains(c.loadLog)) << log.messages().join('\n').toStdString();

        // The instance is a local object, so the pointer is reset at the end of each round, before
        // `library` goes out of scope.
        Pipewire::setInstanceForTesting(&library);
        const int fd = daemon->connectSocket();
        ASSERT_GE(fd, 0);
        PipewireScreenCapturerWorker worker;
        EXPECT_FALSE(worker.init(ScreenCastStreamDescription(), fd));
        EXPECT_TRUE(worker.isErrorOccuerd());
        EXPECT_TRUE(log.contains(QStringLiteral("Pipewire library not loaded")));
        // fcntl() gives -1 for a closed descriptor. init() owns the descriptor even when it fails,
        // so the caller must not close it again.
        EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the descriptor was left open";
        Pipewire::setInstanceForTesting(nullptr);
    }
}

// Run by InitialisesTheLibraryOncePerProcess in a child process, where no worker ran before.
TEST(PipewireWorkerInitChild, TwoWorkersInitialiseTheLibraryOnce)
{
    if (qEnvironmentVariableIsEmpty("OMBRIX_PIPEWIRE_INIT_CHILD"))
        GTEST_SKIP() << "runs as a child of InitialisesTheLibraryOncePerProcess";
    Pipewire stub(QStringLiteral(OMBRIX_STUB_PIPEWIRE));
    ASSERT_FALSE(stub.isNull());
    // Opens the same shared object as `stub`, so the counter read through it is the one that the
    // worker's calls increase.
    QLibrary library(QStringLiteral(OMBRIX_STUB_PIPEWIRE));
    const auto initCalls = reinterpret_cast<int (*)()>(library.resolve("ombrix_stub_pw_init_calls"));
    ASSERT_NE(initCalls, nullptr);
    Pipewire::setInstanceForTesting(&stub);
    testkit::LogCapture log;
    for (int i = 0; i < 2; ++i) {
        // Any open descriptor will do, as the stub needs no daemon; the peer end is closed at once
        // and init() takes the other.
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        ::close(fds[1]);
        PipewireScreenCapturerWorker worker;
        EXPECT_FALSE(worker.init(ScreenCastStreamDescription(), fds[0]));
        EXPECT_EQ(::fcntl(fds[0], F_GETFD), -1) << "the descriptor was left open";
    }
    Pipewire::setInstanceForTesting(nullptr);
    EXPECT_EQ(initCalls(), 1);
    // One failure per worker shows that both got as far as creating the thread loop, so the second
    // really did skip initialisation and did not stop before it.
    EXPECT_EQ(log.messages(QtCriticalMsg).count(QStringLiteral("pw_thread_loop_new failed")), 2);
}

TEST(PipewireWorkerInit, InitialisesTheLibraryOncePerProcess)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variable and the test name in the filter must match the child test: if it were skipped
    // or not found, the child would still exit with 0.
    env.insert("OMBRIX_PIPEWIRE_INIT_CHILD", "1");
    child.setProcessEnvironment(env);
    // Passes the child's output through, so its failed checks can be read in this run's log.
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=PipewireWorkerInitChild.TwoWorkersInitialiseTheLibraryOnce")});
    ASSERT_TRUE(child.waitForFinished(120000));
    // Checked as well as the code, because an exit code means nothing after a crash.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
}
