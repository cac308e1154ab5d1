#include "PipewireFixture.h"

#include "impl/Pipewire.h"

#include <spa/param/video/raw.h>

using namespace screen_capture_impl;
using Layout = testkit::PipeWireVideoSource::Layout;

namespace {

const QSize FrameSize(800, 600);

} // namespace

class PipewireWorker : public PipewireFixture
{
protected:
    // A worker reading the source's node, its stream active.
    std::unique_ptr<PipewireScreenCapturerWorker> startWorker(testkit::PipeWireVideoSource &source,
                                                              FrameCollector &collector)
    {
        auto worker = std::make_unique<PipewireScreenCapturerWorker>();
        collector.attach(*worker);
        ScreenCastStreamDescription description;
        description.nodeId = source.nodeId();
        const QList<uint32_t> nodesBefore = source.nodeIds();
        EXPECT_TRUE(worker->init(description, daemon->connectSocket()));
        EXPECT_TRUE(ensureLinked(source, nodesBefore)) << daemon->log().toStdString();
        worker->setPaused(false);
        return worker;
    }
};

TEST_F(PipewireWorker, ThePatternArrivesInEveryFormatAsRgb32)
{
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
        FrameCollector collector;
        auto worker = startWorker(*source, collector);
        ASSERT_TRUE(testkit::waitUntil([&] { return collector.count() > 0; }, 20000)) << daemon->log().toStdString();
        const QImage frame = collector.last().first;
        EXPECT_EQ(frame.format(), QImage::Format_RGB32);
        EXPECT_EQ(frame, expectedImage(QRect(QPoint(0, 0), FrameSize)));
        EXPECT_EQ(collector.errorCount(), 0);
    }
}
