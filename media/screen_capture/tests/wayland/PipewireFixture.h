#pragma once

#include "PortalFixture.h"

#include "impl/PipewireScreenCapturerWorker.h"

#include "testkit/PipeWireVideoSource.h"

#include <QImage>
#include <QList>
#include <QMutex>

#include <spa/param/video/raw.h>

// A PipeWire daemon, the scripted portal handing out its socket, and a video source node.
class PipewireFixture : public PortalFixture
{
protected:
    bool usesPipeWire() const override { return true; }

    std::unique_ptr<testkit::PipeWireVideoSource> startSource(uint32_t format, const QSize &size)
    {
        auto source = std::make_unique<testkit::PipeWireVideoSource>(format, size);
        EXPECT_TRUE(source->start()) << source->errorString().toStdString() << daemon->log().toStdString();
        return source;
    }

    // Waits until the worker's stream (the node that is not among nodesBefore) reads the
    // source, linking the two through the link factory when the session manager does not.
    static bool ensureLinked(testkit::PipeWireVideoSource &source, const QList<uint32_t> &nodesBefore)
    {
        uint32_t input = 0;
        const auto findNew = [&] {
            for (uint32_t id : source.nodeIds()) {
                if (!nodesBefore.contains(id) && id != source.nodeId())
                    input = id;
            }
            return input != 0;
        };
        if (!testkit::waitUntil(findNew, 20000)) {
            ADD_FAILURE() << "no new node among " << source.nodeNames().join("; ").toStdString();
            return false;
        }
        if (testkit::waitUntil([&] { return source.isLinkedTo(input); }, 3000))
            return true;
        return source.linkTo(input) && testkit::waitUntil([&] { return source.isLinkedTo(input); }, 20000);
    }

    // The pattern's part at `area` as the consumer must see it, in 32-bit RGB.
    static QImage expectedImage(const QRect &area)
    {
        QImage image(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x)
                image.setPixel(x, y, testkit::PipeWireVideoSource::patternPixel(area.x() + x, area.y() + y));
        }
        return image;
    }
};

// Collects what a worker emits, from the PipeWire thread.
struct FrameCollector
{
    void attach(screen_capture_impl::PipewireScreenCapturerWorker &worker)
    {
        QObject::connect(&worker, &screen_capture_impl::PipewireScreenCapturerWorker::screenCaptured, &worker,
                         [this](const QImage &frame, const QPoint &cursor) {
                             QMutexLocker locker(&mutex);
                             frames.append({frame, cursor});
                         }, Qt::DirectConnection);
        QObject::connect(&worker, &screen_capture_impl::PipewireScreenCapturerWorker::errorOccured, &worker, [this] {
            QMutexLocker locker(&mutex);
            ++errors;
        }, Qt::DirectConnection);
    }
    int count() const
    {
        QMutexLocker locker(&mutex);
        return frames.size();
    }
    int errorCount() const
    {
        QMutexLocker locker(&mutex);
        return errors;
    }
    std::pair<QImage, QPoint> last() const
    {
        QMutexLocker locker(&mutex);
        return frames.isEmpty() ? std::pair<QImage, QPoint>() : frames.last();
    }
    void clear()
    {
        QMutexLocker locker(&mutex);
        frames.clear();
    }

    mutable QMutex mutex;
    QList<std::pair<QImage, QPoint>> frames;
    int errors = 0;
};
