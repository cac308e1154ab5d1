/*
 * Checks how long the last local camera picture is kept. A new frame replaces the picture and
 * signals a change; about a second without one clears it and signals once more. Time comes from
 * fake clocks that the tests advance by hand, and these exist before the profile and its holder
 * are created and outlive them.
 */
#include "LocalCameraVideoFrameHolder.h"

#include "ViewContext.h"
#include "application_config/Config.h"

#include "testkit/ConfigFixture.h"
#include "testkit/FakeClocks.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

QImage frame(QRgb color)
{
    QImage image(4, 4, QImage::Format_RGB32);
    // One solid colour, so a single pixel tells which frame is held.
    image.fill(color);
    return image;
}

class LocalCameraVideoFrameHolderTest : public testkit::ConfigFixture
{
protected:
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        clocks = std::make_unique<testkit::FakeClocks>();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        holder = LocalCameraVideoFrameHolder::instance(alice->viewContext());
    }

    void TearDown() override
    {
        alice.reset();
        clocks.reset();
        ConfigFixture::TearDown();
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::FakeClocks> clocks;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    LocalCameraVideoFrameHolder *holder = nullptr;
};

testkit::ServerFixture *LocalCameraVideoFrameHolderTest::s_server = nullptr;

TEST_F(LocalCameraVideoFrameHolderTest, FramesEvery40MsKeepThePictureAndOneClearingFollowsAboutASecondLater)
{
    QSignalSpy changed(holder, &LocalCameraVideoFrameHolder::changed);
    // Fifty frames 40 ms apart span 2000 ms, about twice the expiry time, so the picture survives
    // only if a new frame restarts the wait.
    for (int i = 0; i < 50; ++i) {
        holder->setVideoFrame(frame(0xff000000u + quint32(i)));
        clocks->advance(40);
        ASSERT_FALSE(holder->videoFrame().isNull()) << i;
    }
    EXPECT_EQ(changed.count(), 50);
    EXPECT_EQ(holder->videoFrame().pixel(0, 0), 0xff000000u + 49u);

    // 40 ms have passed since the last frame; the green timer fires at its first tick
    // after 975 ms.
    clocks->advance(850);
    // 40 + 850 = 890 ms since the last frame, still short of 975.
    EXPECT_FALSE(holder->videoFrame().isNull());
    EXPECT_EQ(changed.count(), 50);
    clocks->advance(150);
    // 1040 ms since the last frame, so the expiry has passed.
    EXPECT_TRUE(holder->videoFrame().isNull());
    EXPECT_EQ(changed.count(), 51);
    clocks->advance(3000);
    EXPECT_EQ(changed.count(), 51);
}

TEST_F(LocalCameraVideoFrameHolderTest, ANullFrameClearsAtOnceAndTheExpiryAnnouncesOnceMore)
{
    holder->setVideoFrame(frame(0xffff0000u));
    // The spy starts after the first frame, whose signal is therefore not counted.
    QSignalSpy changed(holder, &LocalCameraVideoFrameHolder::changed);
    // A null image is announced like a frame and leaves the expiry pending. That is why a second
    // signal follows within 1100 ms although the picture is already null.
    holder->setVideoFrame(QImage());
    EXPECT_TRUE(holder->videoFrame().isNull());
    EXPECT_EQ(changed.count(), 1);
    clocks->advance(1100);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(holder->videoFrame().isNull());
}

TEST_F(LocalCameraVideoFrameHolderTest, OneHolderPerProfile)
{
    testkit::ViewClientProfile bob(*s_server, QStringLiteral("bob"), config());
    EXPECT_EQ(LocalCameraVideoFrameHolder::instance(alice->viewContext()), holder);
    EXPECT_EQ(holder->parent(), alice->viewContext());
    EXPECT_EQ(holder->objectName(), QStringLiteral("LocalCameraVideoFrameHolder"));
    LocalCameraVideoFrameHolder *bobs = LocalCameraVideoFrameHolder::instance(bob.viewContext());
    EXPECT_NE(bobs, holder);
    EXPECT_EQ(LocalCameraVideoFrameHolder::instance(bob.viewContext()), bobs);
}

} // namespace
