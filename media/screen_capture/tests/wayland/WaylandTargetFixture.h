/*
 * Gives tests real capture targets by running the selector against the scripted portal, which
 * offers one stream, the node of a video source owned by the fixture. SetUp starts that source and
 * publishes it, and select() drives one selection through the event loop. selectLinked() goes on
 * until the new worker's stream reads the source, so frames can be expected from the target it
 * returns.
 */
#pragma once

#include "PipewireFixture.h"

#include "impl/DesktopPortalScreenCaptureTargetSelector.h"
#include "impl/WaylandScreenCaptureTargetImpl.h"

#include <spa/param/video/raw.h>

// Targets chosen through the scripted portal from a video source node of the test.
class WaylandSelection : public PipewireFixture
{
protected:
    void SetUp() override
    {
        PipewireFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it has to be checked
        // here before a source is started.
        if (HasFatalFailure())
            return;
        source = startSource(SPA_VIDEO_FORMAT_BGRx, QSize(320, 240));
        ASSERT_FALSE(HasFailure());
        setSourceType(1);
    }

    void TearDown() override
    {
        source.reset();
        PipewireFixture::TearDown();
    }

    void setSourceType(uint type)
    {
        QVariantMap properties;
        properties.insert("source_type", type);
        portal->setStreams({{source->nodeId(), properties}});
    }

    // Runs one selection and returns its results (exactly one is expected).
    QList<ScreenCaptureTarget> select()
    {
        QList<ScreenCaptureTarget> results;
        // Declared after results and so destroyed first: the lambda's reference cannot outlive the
        // list.
        screen_capture_impl::DesktopPortalScreenCaptureTargetSelector selector(nullptr);
        QObject::connect(&selector, &screen_capture_impl::DesktopPortalScreenCaptureTargetSelector::screenCaptureTargetSelected,
                         [&](const ScreenCaptureTarget &target) { results.append(target); });
        selector.startScreenCaptureTargetSelection();
        EXPECT_TRUE(results.isEmpty()) << "the selection starts through the event loop";
        EXPECT_TRUE(testkit::waitUntil([&] { return !results.isEmpty(); }, 20000));
        // Keeps the loop running a little longer, so that an unwanted second result would still be
        // collected.
        testkit::processEventsFor(100);
        return results;
    }

    // One selected target whose worker reads the source.
    ScreenCaptureTarget selectLinked()
    {
        // Taken before the selection, because ensureLinked() knows the worker's node by its
        // absence from this list.
        const QList<uint32_t> nodesBefore = source->nodeIds();
        const QList<ScreenCaptureTarget> results = select();
        if (results.size() != 1 || !results.first().isValid()) {
            ADD_FAILURE() << "no target";
            return {};
        }
        EXPECT_TRUE(ensureLinked(*source, nodesBefore));
        return results.first();
    }

    static screen_capture_impl::WaylandScreenCaptureTargetImpl *waylandImpl(const ScreenCaptureTarget &target)
    {
        // Null for a target of another kind; the target keeps ownership.
        return dynamic_cast<screen_capture_impl::WaylandScreenCaptureTargetImpl *>(ScreenCaptureTargetPrivate::getPrivat(target).get());
    }

    std::unique_ptr<testkit::PipeWireVideoSource> source;
};

