// A transfer whose speed meter does not exist yet: the ring and the transfer line look for
// it again every second, on the test's clocks.
#include "Model.h"
#include "ViewContext.h"
#include "attachments/upload/AttachmentUploadProgressPool.h"
#include "impl/AttachmentDataTransferInfoLabel.h"
#include "impl/AttachmentDataTransferProgressIndicator.h"
#include "impl/AttachmentStateWatcher.h"
#include "impl/AttachmentStateWidget.h"

#include "testkit/AttachmentUploads.h"
#include "testkit/EventLoopWait.h"
#include "testkit/FakeClocks.h"
#include "testkit/SharedFilesFixture.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace attachment_widget_impl;

namespace {

// Puts a state control and a transfer line on one tile for an upload that has no speed meter yet,
// then moves fake clocks to trigger their retries. The fixture wraps the clocks around the base
// fixture's own set-up and tear-down. The test compares widget pointers, since each unsuccessful
// look swaps in a new ring.
class MissingMeterClockTest : public testkit::SharedFilesFixture
{
protected:
    void SetUp() override
    {
        // The clocks come first, so nothing the base set-up creates can predate them.
        clocks = std::make_unique<testkit::FakeClocks>();
        SharedFilesFixture::SetUp();
    }

    void TearDown() override
    {
        // The reverse order of SetUp: the clocks outlive whatever the base tears down.
        SharedFilesFixture::TearDown();
        clocks.reset();
    }

    std::unique_ptr<testkit::FakeClocks> clocks;
};

TEST_F(MissingMeterClockTest, RingAndLineLookForTheMeterEverySecond)
{
    ASSERT_FALSE(testkit::storeLocalAttachment(*bob, general, 830001, QStringLiteral("a.bin"), 10,
                                               AttachmentState::UploadFromClientToServerInProgress)
                     .isNull());
    QWidget tile;
    AttachmentStateWatcher::findInParentChainOrCreate(&tile, 830001, bob->viewContext());
    AttachmentStateWidget control(830001, bob->viewContext(), false, &tile);
    AttachmentDataTransferInfoLabel line(830001, bob->viewContext(), &tile);
    auto *first = qobject_cast<AttachmentDataTransferProgressIndicator *>(control.currentWidget());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->speedMeter(), nullptr);
    EXPECT_TRUE(line.isHidden());

    // 100 ms short of the interval the same ring must still be there; the next 100 ms complete it.
    clocks->advance(AttachmentStateWidget::RetryIntervalMs - 100);
    EXPECT_EQ(control.currentWidget(), first);
    clocks->advance(100);
    // The new ring has no meter either, so a changed pointer is the only sign that the look took
    // place.
    ASSERT_TRUE(testkit::waitUntil([&] { return control.currentWidget() != first; }));
    EXPECT_EQ(qobject_cast<AttachmentDataTransferProgressIndicator *>(control.currentWidget())->speedMeter(), nullptr);

    // The transfer reports: its meter is found on the next look.
    AttachmentUploadProgressPool *pool = bob->model()->attachmentUploadProgressPool();
    pool->updateAttachmentProgress(830001, 0);
    clocks->advance(AttachmentStateWidget::RetryIntervalMs);
    ASSERT_TRUE(testkit::waitUntil([&] {
        auto *ring = qobject_cast<AttachmentDataTransferProgressIndicator *>(control.currentWidget());
        return ring && ring->speedMeter() == pool->attachmentUploadSpeedMeter(830001) && !line.isHidden();
    }));
    // The attachment was stored with 10 bytes, so 5 done is 50 percent.
    pool->updateAttachmentProgress(830001, 5);
    EXPECT_TRUE(line.text().contains(QStringLiteral("5B of 10B"))) << line.text().toStdString();
    EXPECT_EQ(qobject_cast<AttachmentDataTransferProgressIndicator *>(control.currentWidget())->progressPercent(), 50);
    // Found, it is no longer looked for.
    QWidget *found = control.currentWidget();
    // Three more intervals would have swapped the widget again if the retry were still running.
    clocks->advance(3 * AttachmentStateWidget::RetryIntervalMs);
    EXPECT_EQ(control.currentWidget(), found);
}

} // namespace
