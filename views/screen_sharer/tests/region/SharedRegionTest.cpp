// A desktop region shared through the real sharer, capture and encoder reaches the other
// profile's pane on the in-process server.
#include "RemoteScreenPane.h"
#include "ScreenSharingWizard.h"
#include "SharedScreenViewport.h"
#include "impl/AudioSharer.h"
#include "impl/RemoteScreenPaneImpl.h"
#include "impl/ScreenSharer.h"
#include "impl/ScreenSharerPool.h"

#include "Model.h"
#include "RoomPool.h"
#include "ScreenSharingControl.h"
#include "screen_sharing_and_remote_control/NotifyScreenSharingFinishedCommand.h"
#include "udp/UdpActiveObject.h"

#include "testkit/ScriptedApplicationPermissions.h"
#include "testkit/ViewProfilesFixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace csp = client_server_protocol;
using screen_sharer_impl::RemoteScreenPaneImpl;
using screen_sharer_impl::ScreenSharer;
using screen_sharer_impl::ScreenSharerPool;

namespace {

class SharedRegionTest : public testkit::ViewProfilesFixture
{
};

TEST_F(SharedRegionTest, ARegionReachesTheViewerAsGrabbedAndSwitchingOffKeepsTheControlWindow)
{
    testkit::ScriptedApplicationPermissions permissions;
    permissions.setStatus(ApplicationPermissionStatus::Granted);
    ViewContext *alice = context(QStringLiteral("alice"));
    ViewContext *bob = context(QStringLiteral("bob"));
    const qint64 aliceId = alice->model()->myUserId();
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));

    std::unique_ptr<RemoteScreenPane> pane(RemoteScreenPane::createImpl(design, aliceId, bob, nullptr));
    pane->resize(800, 600);
    pane->show();

    ScreenSharerPool::instance(alice);
    alice->model()->roomPool()->getOrCreateCRoom(design)->setScreenSharingEnabled(true);
    QPointer<ScreenSharer> sharer = ScreenSharerPool::instance(alice)->findScreenSharerByRoomId(design);
    ASSERT_TRUE(sharer);
    ScreenSharingWizard *wizard = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        for (ScreenSharingWizard *w : top->findChildren<ScreenSharingWizard *>())
            wizard = w;
    ASSERT_TRUE(wizard);
    const QRect region(400, 300, 320, 240);
    emit wizard->finished(ScreenSharingWizardResult(ScreenCaptureTarget(region), ScreenSharingPictureQuality::High,
                                                    true, FlatSet<qint64>(), false));
    // As its Start button would, the wizard leaves the screen: its live previews must not
    // stand over the region.
    wizard->window()->hide();
    ASSERT_TRUE(sharer->control());
    EXPECT_TRUE(sharer->control()->isVisible());
    // Sound was asked for, but none can be captured: nothing goes out for it.
    UdpActiveObject *sound = sharer->audioSharer()->udpActiveObject();
    ASSERT_NE(sound, nullptr);
    QSignalSpy opusFrames(sound, &UdpActiveObject::sendTransmitOpusFrameCommand);
    QSignalSpy audioFrames(sound, &UdpActiveObject::sendTransmitAudioFrameCommand);
    ASSERT_TRUE(testkit::waitUntil([&] { return sharer->control()->isScreenSharingEnabled(); }, 30000));
    EXPECT_TRUE(sharer->control()->isSoundSharingEnabled());

    auto *impl = static_cast<RemoteScreenPaneImpl *>(pane.get());
    ASSERT_TRUE(testkit::waitUntil([&] { return !impl->viewport()->viewPortImage().isNull(); }, 60000));
    // Without a compositor the control window's frame stands over the region: what is
    // shown must be what a grab of the captured rectangle gives, whatever covers it.
    const QRect captured = sharer->control()->captureTarget().desktopSubRect();
    EXPECT_TRUE(captured.intersects(region));
    EXPECT_EQ(impl->viewport()->viewPortImage().size(), captured.size());
    // The picture shown follows what a grab of the captured rectangle gives; frames taken
    // while the control window was still being drawn are replaced by later ones.
    QString mismatch;
    const auto showsTheGrab = [&] {
        const QImage shown = impl->viewport()->viewPortImage();
        const QImage grabbed = QGuiApplication::primaryScreen()
                                   ->grabWindow(0, captured.x(), captured.y(), captured.width(), captured.height())
                                   .toImage();
        if (grabbed.size() != shown.size()) {
            mismatch = QStringLiteral("sizes differ");
            return false;
        }
        for (const QPoint &p : {QPoint(captured.width() / 4, captured.height() / 2),
                                QPoint(captured.width() * 3 / 4, captured.height() / 2),
                                QPoint(captured.width() / 2, captured.height() / 4)}) {
            const QColor want = grabbed.pixelColor(p);
            const QColor got = shown.pixelColor(p);
            if (qAbs(got.red() - want.red()) > 40 || qAbs(got.green() - want.green()) > 40
                || qAbs(got.blue() - want.blue()) > 40) {
                mismatch = QStringLiteral("at %1,%2: shown %3, grabbed %4")
                               .arg(p.x())
                               .arg(p.y())
                               .arg(got.name(), want.name());
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(testkit::waitUntil(showsTheGrab, 30000)) << mismatch.toStdString();

    // Switching the sound off and on again while sharing changes nothing on the network.
    for (const bool enabled : {false, true})
        sharer->control()->setSoundSharingEnabled(enabled);
    testkit::processEventsFor(50);
    EXPECT_EQ(sharer->audioSharer()->captureTarget().type(), ScreenCaptureTarget::Null);
    EXPECT_EQ(opusFrames.count(), 0);
    EXPECT_EQ(audioFrames.count(), 0);

    // Dragging the frame pauses the capture; releasing it resumes.
    emit sharer->control()->draggingOrResizingStateChanged(true);
    EXPECT_TRUE(sharer->frameProducer()->isPaused());
    emit sharer->control()->draggingOrResizingStateChanged(false);
    EXPECT_TRUE(sharer->frameProducer()->isRunning());

    // A region stays shareable: switching off keeps the control window and the sharer.
    const int finishedBefore = server->receivedMessageCount(csp::NetworkMessageType::NotifyScreenSharingFinishedCommand);
    sharer->control()->setScreenSharingEnabled(false);
    testkit::processEventsFor(200);
    ASSERT_TRUE(sharer);
    EXPECT_TRUE(sharer->control());
    EXPECT_TRUE(alice->model()->roomPool()->getOrCreateCRoom(design)->isScreenSharingEnabled());
    EXPECT_TRUE(testkit::waitUntil(
        [&] {
            return server->receivedMessageCount(csp::NetworkMessageType::NotifyScreenSharingFinishedCommand)
                   == finishedBefore + 1;
        },
        30000));

    // Closing the control window ends the sharer and clears the flag.
    sharer->control()->close();
    ASSERT_TRUE(testkit::waitUntil([&] { return !sharer; }, 30000));
    EXPECT_FALSE(alice->model()->roomPool()->getOrCreateCRoom(design)->isScreenSharingEnabled());
}

} // namespace
