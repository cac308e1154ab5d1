// The sharer, its action and pool and the remote-control grants, with two profiles on
// the in-process server.
#include "RemoteScreenPane.h"
#include "ScreenSharingWizard.h"
#include "ShareScreenAction.h"
#include "SharedScreenViewport.h"
#include "impl/AudioSharer.h"
#include "impl/RemoteScreenPaneImpl.h"
#include "impl/ScreenSharer.h"
#include "impl/ScreenSharerKeyFrameRequester.h"
#include "impl/ScreenSharerPool.h"
#include "impl/ScreenSharingControlNeedsImpl.h"
#include "impl/ScreenSharingUtil.h"
#include "impl/ShareScreenActionImpl.h"

#include "Model.h"
#include "Network.h"
#include "RoomPool.h"
#include "RoomRemoteControlSummary.h"
#include "ScreenSharingControl.h"
#include "application_config/Profile.h"
#include "config_sections/AudioStreamingConfig.h"
#include "config_sections/MainWidgetUiConfig.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "screen_remote_control/RemoteViewerKeyboardEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"
#include "screen_sharing_and_remote_control/KeyFrameForScreenSharingRequiredEvent.h"
#include "screen_sharing_and_remote_control/RemoteUserInputEvent.h"
#include "user_to_room_relation/RemoveUserFromPublicRoomRequest.h"
#include "core/Request.h"
#include "screen_sharing_and_remote_control/SetRemoteControlEnabledRequest.h"
#include "video_stream_kit/VideoStreamEncoder.h"
#include "udp/UdpActiveObject.h"
#include "widgets/tool_widget/ToolWidget.h"

#include "testkit/LogCapture.h"
#include "testkit/ScriptedApplicationPermissions.h"
#include "testkit/ViewProfilesFixture.h"

#include <QApplication>
#include <QScreen>
#include <QMutex>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>

#include <memory>

namespace csp = client_server_protocol;
using screen_sharer_impl::AudioSharer;
using screen_sharer_impl::RemoteScreenPaneImpl;
using screen_sharer_impl::ScreenSharer;
using screen_sharer_impl::ScreenSharerKeyFrameRequester;
using screen_sharer_impl::ScreenSharerPool;
using screen_sharer_impl::ScreenSharingControlNeedsImpl;

namespace {

// Upper limit in milliseconds for steps that pass through the event loop, the server or the
// encoder.
constexpr int WaitMs = 30000;

// The rate grows in proportion to the pixel count: 640 x 360 is a quarter of 1280 x 720, so 2000
// becomes 500, and 1920 x 1080 is 2.25 times as large, so 4000 becomes 9000. The fraction is not
// cut off: 1281 x 720 at 800 comes to 800.6 and gives 801. At quality 100, 100 x 100 would come to
// about 43 and is raised to 300, while 7680 x 4320 would come to 144000 and is held at 40000.
TEST(ScreenSharerBitrateTest, ScalesWithTheAreaAndTheQualityWithinItsBounds)
{
    struct Case
    {
        QSize size;
        // A quality of 0 is given the same rate as 60.
        int quality;
        unsigned kbps;
    };
    // 1280 x 720 gets exactly the quality's rate; 300 and 40000 bound it.
    const Case cases[] = {
        {QSize(1280, 720), 60, 2000}, {QSize(1280, 720), 20, 800},     {QSize(1280, 720), 40, 1400},
        {QSize(1280, 720), 80, 3000}, {QSize(1280, 720), 0, 2000},     {QSize(1920, 1080), 100, 9000},
        {QSize(100, 100), 100, 300},  {QSize(100, 100), 20, 300},      {QSize(7680, 4320), 100, 40000},
        {QSize(640, 360), 60, 500},   {QSize(1281, 720), 20, 801},
    };
    for (const Case &c : cases) {
        // Names the row in the output, since every row fails at the same line.
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " q" << c.quality);
        EXPECT_EQ(ScreenSharer::bitrateForSizeInPixels(c.size, c.quality), c.kbps);
    }
}

// Paints a red picture with a green rectangle of half its size starting at (20, 20). At 320 x 240
// the green covers x from 20 to 179 and y from 20 to 139, so the pixel (60, 60) that the frame
// test reads lies well away from the edges, where compression blurs colours.
QImage patternImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(200, 40, 40));
    painter.fillRect(QRect(20, 20, size.width() / 2, size.height() / 2), QColor(30, 200, 60));
    return image;
}

// Alice shares and bob watches; of the administrator only the id is kept. The tests reach the
// sharer through the pool of alice's context or build one directly when the access check and the
// wizard do not matter.
class ScreenSharerTest : public testkit::ViewProfilesFixture
{
protected:
    void SetUp() override
    {
        ViewProfilesFixture::SetUp();
        // Set before any action is triggered, so that sharing gets through the access check unless
        // a test changes the status itself.
        permissions.setStatus(ApplicationPermissionStatus::Granted);
        alice = profile(QStringLiteral("alice"));
        bob = profile(QStringLiteral("bob"));
        aliceId = alice->viewContext()->model()->myUserId();
        bobId = bob->viewContext()->model()->myUserId();
        adminId = profile(QStringLiteral("admin"))->viewContext()->model()->myUserId();
        design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
        general = roomId(QStringLiteral("alice"), QStringLiteral("General"));
    }

    void TearDown() override
    {
        // The panes were created on bob's view context and must not outlive the base teardown.
        panes.clear();
        ViewProfilesFixture::TearDown();
    }

    ViewContext *aliceContext() const { return alice->viewContext(); }
    ScreenSharerPool *pool() const { return ScreenSharerPool::instance(aliceContext()); }
    // Reads the room's flag from alice's model. The sharer's lifetime follows this flag: clearing
    // it deletes the sharer.
    bool flag(qint64 roomId) const
    {
        return aliceContext()->model()->roomPool()->getOrCreateCRoom(roomId)->isScreenSharingEnabled();
    }
    // The total over all rooms since the server started, so tests take the value beforehand and
    // compare the difference.
    int finishedCount() { return server->receivedMessageCount(csp::NetworkMessageType::NotifyScreenSharingFinishedCommand); }

    // Triggers the room's action and waits for the access check to set the flag.
    ScreenSharer *startSharing(qint64 roomId)
    {
        // The action is the user's own way in, so this covers the access check, the flag and the
        // creation of the sharer by the pool.
        ShareScreenAction *action = ShareScreenAction::instance(roomId, aliceContext());
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        // If the wait runs out, the lookup below returns null; callers therefore assert the result
        // before using it. They mostly keep it in a QPointer, because the sharer belongs to the
        // application code and may be deleted during the test.
        EXPECT_TRUE(testkit::waitUntil([&] { return pool()->findScreenSharerByRoomId(roomId) != nullptr; }, WaitMs));
        return pool()->findScreenSharerByRoomId(roomId);
    }

    // Finds a room's wizard by the end of its window title, which is what tells the wizards of two
    // rooms apart. This needs room names of which none is the ending of another, as with Design
    // and General. Alice's main window is searched first, then all top-level widgets; the result
    // is null if none matches.
    ScreenSharingWizard *wizardOf(ScreenSharer *sharer)
    {
        for (ScreenSharingWizard *wizard : aliceContext()->mainWidget()->window()->findChildren<ScreenSharingWizard *>())
            if (wizard->windowTitle().endsWith(aliceContext()->model()->roomDisplayName(sharer->roomId())))
                return wizard;
        // findChildren looks only beneath each widget, so a wizard is found here as a descendant
        // of some top-level widget and not as one itself.
        for (QWidget *top : QApplication::topLevelWidgets())
            for (ScreenSharingWizard *wizard : top->findChildren<ScreenSharingWizard *>())
                if (wizard->windowTitle().endsWith(aliceContext()->model()->roomDisplayName(sharer->roomId())))
                    return wizard;
        return nullptr;
    }

    // Opens the viewer's side on bob's context. The fixture keeps the pane, and the pointer
    // returned stays valid until TearDown.
    RemoteScreenPaneImpl *openPane(qint64 roomId, qint64 sharerId)
    {
        auto pane = std::unique_ptr<RemoteScreenPane>(
            RemoteScreenPane::createImpl(roomId, sharerId, bob->viewContext(), nullptr));
        pane->resize(800, 600);
        pane->show();
        panes.push_back(std::move(pane));
        return static_cast<RemoteScreenPaneImpl *>(panes.back().get());
    }

    // Scripted answers to the permission check, so no test depends on what the desktop allows.
    testkit::ScriptedApplicationPermissions permissions;
    testkit::ViewClientProfile *alice = nullptr;
    testkit::ViewClientProfile *bob = nullptr;
    qint64 aliceId = 0;
    qint64 bobId = 0;
    qint64 adminId = 0;
    qint64 design = 0;
    qint64 general = 0;
    std::vector<std::unique_ptr<RemoteScreenPane>> panes;
};

TEST_F(ScreenSharerTest, ATriggerChecksAccessThenSetsTheFlagAndOpensTheWizardASecondEndsIt)
{
    ShareScreenAction *action = ShareScreenAction::instance(design, aliceContext());
    // There is one action per room and context: asking again yields the same object, while another
    // room has its own.
    EXPECT_EQ(action, ShareScreenAction::instance(design, aliceContext()));
    EXPECT_NE(action, ShareScreenAction::instance(general, aliceContext()));
    ASSERT_TRUE(action->isEnabled());
    EXPECT_TRUE(action->isCheckable());

    action->trigger();
    // The check answers through the event loop, never inside the trigger.
    EXPECT_FALSE(flag(design));
    // Qt toggles a checkable action when it is triggered, so an unchecked action at this point
    // means the mark follows the room's flag and not the click.
    EXPECT_FALSE(action->isChecked());
    ASSERT_TRUE(testkit::waitUntil([&] { return flag(design); }, WaitMs));
    EXPECT_TRUE(action->isChecked());
    // These guarded pointers turn null when their objects are deleted, which is what the checks
    // after the second trigger rely on.
    QPointer<ScreenSharer> sharer = pool()->findScreenSharerByRoomId(design);
    ASSERT_TRUE(sharer);
    ASSERT_TRUE(wizardOf(sharer));
    EXPECT_TRUE(wizardOf(sharer)->windowTitle().startsWith(QStringLiteral("Screen Sharing Wizard - ")));
    QPointer<ScreenSharingControl> control = sharer->control();
    // The control window already exists while the wizard is open, but stays hidden.
    EXPECT_FALSE(control->isVisible());

    const int finishedBefore = finishedCount();
    // Ending needs no access check, so everything happens inside this call: the flag is cleared
    // and the sharer and its window are deleted before the event loop runs again. Deferred
    // deletion would fail the checks below.
    action->trigger();
    EXPECT_FALSE(flag(design));
    EXPECT_FALSE(sharer);
    EXPECT_FALSE(control);
    EXPECT_FALSE(action->isChecked());
    EXPECT_TRUE(testkit::waitUntil([&] { return finishedCount() == finishedBefore + 1; }, WaitMs));
    // The wait above ends at the first message; the extra time gives a second one the chance to
    // arrive and break the count.
    testkit::processEventsFor(50);
    EXPECT_EQ(finishedCount(), finishedBefore + 1);
}

TEST_F(ScreenSharerTest, ARefusedScreenRecordingPermissionLeavesTheFlagClearAndOffersTheSettings)
{
    permissions.setStatus(ApplicationPermissionStatus::Denied);
    ShareScreenAction *action = ShareScreenAction::instance(design, aliceContext());
    action->trigger();
    action->trigger(); // ignored while the check is under way
    // Two triggers lead to one pending request, because the second came while the first was still
    // unanswered.
    ASSERT_TRUE(testkit::waitUntil([&] { return permissions.pendingRequestCount() == 1; }, WaitMs));
    permissions.answerAll(ApplicationPermissionStatus::Denied);
    // Lets the consequences of the answer run before checking that none of them set the flag.
    testkit::processEventsFor(50);
    EXPECT_FALSE(flag(design));
    EXPECT_FALSE(pool()->findScreenSharerByRoomId(design));
    EXPECT_FALSE(action->isChecked());
}

TEST_F(ScreenSharerTest, TwoRoomsKeepTwoSharersAndClearingOneFlagDeletesOnlyItsSharer)
{
    QPointer<ScreenSharer> inDesign = startSharing(design);
    QPointer<ScreenSharer> inGeneral = startSharing(general);
    ASSERT_TRUE(inDesign && inGeneral);
    EXPECT_NE(inDesign.data(), inGeneral.data());
    EXPECT_EQ(pool()->screenSharers().size(), 2);

    // The flag is cleared on the room itself, without the action, and the sharer is gone when the
    // call returns. Code that holds a sharer across such a change needs a guarded pointer.
    aliceContext()->model()->roomPool()->getOrCreateCRoom(design)->setScreenSharingEnabled(false);
    EXPECT_FALSE(inDesign);
    EXPECT_TRUE(inGeneral);
    EXPECT_EQ(pool()->screenSharers().size(), 1);
}

TEST_F(ScreenSharerTest, ACancelledWizardClearsTheFlagAndTellsTheServerOnce)
{
    QPointer<ScreenSharer> sharer = startSharing(design);
    ASSERT_TRUE(sharer);
    ScreenSharingWizard *wizard = wizardOf(sharer);
    ASSERT_TRUE(wizard);
    const int finishedBefore = finishedCount();
    // A default-constructed result is null and stands for a cancelled wizard. The signal is
    // emitted by hand, so no button has to be pressed.
    emit wizard->finished(ScreenSharingWizardResult());
    // Deletion is waited for here and not expected at once, since the signal that causes it may
    // still be in delivery.
    ASSERT_TRUE(testkit::waitUntil([&] { return !sharer; }, WaitMs));
    EXPECT_FALSE(flag(design));
    EXPECT_FALSE(ShareScreenAction::instance(design, aliceContext())->isChecked());
    EXPECT_TRUE(testkit::waitUntil([&] { return finishedCount() == finishedBefore + 1; }, WaitMs));
    testkit::processEventsFor(50);
    EXPECT_EQ(finishedCount(), finishedBefore + 1);
}

TEST_F(ScreenSharerTest, TheViewContextGoingAwayDeletesEverySharerOnce)
{
    QPointer<ScreenSharer> a = startSharing(design);
    QPointer<ScreenSharer> b = startSharing(general);
    ASSERT_TRUE(a && b);
    // A spy keeps its recorded signals after the sender is deleted, so the counts can still be
    // read below.
    QSignalSpy aGone(a.data(), &ScreenSharer::isAboutToBeDestroyed);
    QSignalSpy bGone(b.data(), &ScreenSharer::isAboutToBeDestroyed);
    const int finishedBefore = finishedCount();
    // Only the announcement is made; the context itself lives on, which is why the pool can still
    // be asked afterwards. Both sharers must be deleted during the emit.
    emit aliceContext()->aboutToBeDestroyed();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(aGone.count(), 1);
    EXPECT_EQ(bGone.count(), 1);
    EXPECT_TRUE(pool()->screenSharers().isEmpty());
    // One message for each of the two rooms.
    EXPECT_TRUE(testkit::waitUntil([&] { return finishedCount() == finishedBefore + 2; }, WaitMs));
}

TEST_F(ScreenSharerTest, LeavingTheRoomRemovesTheActionAndEndsItsSharing)
{
    // General is the administrator's: a member may be removed from it.
    QPointer<ScreenSharer> sharer = startSharing(general);
    ASSERT_TRUE(sharer);
    QPointer<ShareScreenAction> action = ShareScreenAction::instance(general, aliceContext());
    // The action of a room alice stays in, which must survive the removal from the other one.
    QPointer<ShareScreenAction> elsewhere = ShareScreenAction::instance(design, aliceContext());
    const int finishedBefore = finishedCount();

    context(QStringLiteral("admin"))->network()->sendUserTriggeredRequest(
        csp::RemoveUserFromPublicRoomRequest(csp::Request::nextRequestId(), aliceId, general), context(QStringLiteral("admin")));
    // The removal travels through the server to alice's model, so the loss of the sharer and of
    // the action is awaited together.
    ASSERT_TRUE(testkit::waitUntil([&] { return !sharer && !action; }, WaitMs));
    EXPECT_FALSE(flag(general));
    EXPECT_TRUE(elsewhere);
    EXPECT_TRUE(testkit::waitUntil([&] { return finishedCount() == finishedBefore + 1; }, WaitMs));
    // A later lookup makes a new action.
    EXPECT_TRUE(ShareScreenAction::instance(general, aliceContext()));
}

TEST_F(ScreenSharerTest, FramesReachTheViewersPaneAndBackPressureDropsFramesUntilAnswersCome)
{
    QPointer<ScreenSharer> sharer = startSharing(design);
    ASSERT_TRUE(sharer);
    RemoteScreenPaneImpl *pane = openPane(design, aliceId);

    VideoStreamEncoder *encoder = sharer->encoder();
    QMutex mutex;
    QList<EncodedVideoFrame> encoded;
    // The lambda runs on the emitting thread because the connection is direct, hence the mutex
    // around the list here and in encodedCount.
    QObject::connect(encoder, &VideoStreamEncoder::frameEncoded, encoder,
                     [&](const EncodedVideoFrame &frame) {
                         QMutexLocker lock(&mutex);
                         encoded.append(frame);
                     }, Qt::DirectConnection);
    auto encodedCount = [&] {
        QMutexLocker lock(&mutex);
        return int(encoded.size());
    };
    const QImage image = patternImage(QSize(320, 240));
    quint32 number = 0;
    // Hands a frame to the sharer as the capture would, with numbers that rise by one, so the test
    // alone decides when a frame is offered.
    auto capture = [&] {
        ++number;
        sharer->onScreenCaptureFrameReady(ScreenCaptureFrame(number, image, 96, image.rect(), QPoint(10, 10)));
    };
    capture(); // configures the encoder; not yet started, so nothing is encoded
    ASSERT_TRUE(encoder->start());
    capture();
    // Two captures but one encoded frame: the first only supplied the picture size for the
    // encoder's configuration.
    ASSERT_TRUE(testkit::waitUntil([&] { return encodedCount() == 1; }, WaitMs));
    ASSERT_TRUE(testkit::waitUntil([&] { return !pane->viewport()->viewPortImage().isNull(); }, WaitMs));
    const QImage shown = pane->viewport()->viewPortImage();
    EXPECT_EQ(shown.size(), image.size());
    const QColor inside = shown.pixelColor(60, 60);
    // The fill was (30, 200, 60); the tolerance of 40 allows for the loss in encoding.
    EXPECT_NEAR(inside.green(), 200, 40);
    EXPECT_NEAR(inside.red(), 30, 40);
    // The count has to start from zero, or the six frames sent below would not add up to exactly
    // six.
    ASSERT_TRUE(testkit::waitUntil([&] { return sharer->unansweredFrameCount() == 0; }, WaitMs));

    // Six frames sent without the event loop running: no answer can have come yet.
    EncodedVideoFrame frame;
    {
        QMutexLocker lock(&mutex);
        // A copy is taken so that the lock is not held while the sharer sends.
        frame = encoded.first();
    }
    // The encoder's result slot is called directly, adding one unanswered frame each time. Six is
    // enough to hold capture back; the test does not fix the exact limit.
    for (int n = 0; n < 6; ++n)
        sharer->onEncodedVideoFrameReady(frame);
    EXPECT_EQ(sharer->unansweredFrameCount(), 6);
    const int before = encodedCount();
    // Offered while six answers are outstanding, so the sharer must drop it before the encoder. It
    // is dropped for good and not queued: the encoded count stays the same even after the answers
    // have come.
    capture();
    testkit::processEventsFor(1); // not enough for the encoder, but the frame never went in
    ASSERT_TRUE(testkit::waitUntil([&] { return sharer->unansweredFrameCount() == 0; }, WaitMs));
    // Time in which a frame kept back by mistake would still be encoded.
    testkit::processEventsFor(200);
    EXPECT_EQ(encodedCount(), before);
    // With the count back at zero, the next capture goes through again.
    capture();
    EXPECT_TRUE(testkit::waitUntil([&] { return encodedCount() == before + 1; }, WaitMs));

    // A logout empties the count: those answers will not come.
    sharer->onEncodedVideoFrameReady(frame);
    // One frame has just been sent and the event loop has not run, so only the logout can bring
    // the count to zero. A count left standing would go on holding frames back after the next
    // login.
    sharer->onLoginStatusChanged(false);
    EXPECT_EQ(sharer->unansweredFrameCount(), 0);
}

TEST_F(ScreenSharerTest, TheControlWindowStartsFromTheRoomsStoredPlaceBoundedToTheDesktop)
{
    // The bounds are those of the whole virtual desktop, which may span several screens and need
    // not start at (0, 0).
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QWidget *mainWindow = aliceContext()->mainWidget()->window();
    struct Case
    {
        const char *name;
        QRect stored;
        int quality;
        QRect expected; // null: the default, centred on the main window
        int expectedQuality;
    };
    // Both larger than the control window's minimum size.
    const QRect inside(desktop.topLeft() + QPoint(10, 20), QSize(500, 400));
    // QRect::right() is the last column inside, so starting 449 to the left of it leaves exactly
    // 450 columns on the desktop. With a desktop 1920 wide starting at 0, right() is 1919, the
    // window starts at 1470 and its width of 600 is cut to 450.
    const QRect partly(desktop.right() - 449, desktop.top() + 10, 600, 400);
    const Case cases[] = {
        {"nothing stored", QRect(), 0, QRect(), 60},
        {"inside", inside, 80, inside, 80},
        {"partly outside", partly, 20, QRect(partly.left(), partly.top(), 450, 400), 20},
        {"wholly outside", QRect(desktop.right() + 500, desktop.bottom() + 500, 500, 400), 33, QRect(), 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The section is read, changed and saved as a whole, so its other settings survive.
        MainWidgetUiConfig config = MainWidgetUiConfig::getFrom(aliceContext()->profile());
        config.setRoomWidgetPrefs(RoomWidgetPrefs(design, c.stored, qint8(c.quality), false, 0));
        config.saveTo(aliceContext()->profile());
        // Built after the save, because the stored place is applied during construction. It lives
        // for one round only, so the next row starts with a new control window.
        auto sharer = std::make_unique<ScreenSharer>(design, aliceContext(), nullptr);
        ScreenSharingControl *control = sharer->control();
        // A place wholly outside the desktop discards the whole entry: the stored 33 gives way to
        // the default 60, just as if nothing had been stored. A place that is partly visible keeps
        // its quality.
        EXPECT_EQ(control->screenSharingPictureQuality().toInt(), c.expectedQuality);
        if (!c.expected.isNull()) {
            EXPECT_EQ(control->geometry(), c.expected);
        } else {
            // The default is 800 x 600, made smaller if the available area of the main window's
            // screen is smaller.
            const QSize size = QSize(800, 600).boundedTo(mainWindow->screen()->availableGeometry().size());
            const QRect want(mainWindow->geometry().left() + (mainWindow->width() - size.width()) / 2,
                             mainWindow->geometry().top() + (mainWindow->height() - size.height()) / 2, size.width(),
                             size.height());
            // The desktop may push it back inside; its size stays.
            EXPECT_EQ(control->size(), want.size());
        }
    }
}

TEST_F(ScreenSharerTest, AQualityChangeStoresTheRoomsControlPlaceAndQuality)
{
    auto sharer = std::make_unique<ScreenSharer>(design, aliceContext(), nullptr);
    ScreenSharingControl *control = sharer->control();
    // Going through Lowest first makes the step to High a real change whatever quality the control
    // started with.
    control->setScreenSharingPictureQuality(ScreenSharingPictureQuality::Lowest);
    control->setScreenSharingPictureQuality(ScreenSharingPictureQuality::High);
    const RoomWidgetPrefs stored = MainWidgetUiConfig::getFrom(aliceContext()->profile()).roomWidgetPrefs(design);
    EXPECT_FALSE(stored.isNull());
    // High is stored as the number 80, and the geometry is stored along with it although only the
    // quality was changed.
    EXPECT_EQ(stored.m_screenSharingPictureQuality, 80);
    EXPECT_EQ(stored.m_screenSharingControlGeometry, control->geometry());
}

// The sound side holds a UDP handle of the profile's channel and follows the profile's
// audio streaming settings, but no target's sound can be captured: whatever it is told,
// its target stays Null and nothing goes out.
TEST_F(ScreenSharerTest, TheSoundSideKeepsANullTargetSendsNothingAndFollowsTheProfile)
{
    // The sharer is created without the pool, so no flag is set and no wizard is involved.
    auto sharer = std::make_unique<ScreenSharer>(design, aliceContext(), nullptr);
    AudioSharer *sound = sharer->audioSharer();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->parent(), sharer.get());
    EXPECT_EQ(sound->roomId(), design);
    EXPECT_EQ(sound->captureTarget().type(), ScreenCaptureTarget::Null);
    UdpActiveObject *udp = sound->udpActiveObject();
    ASSERT_NE(udp, nullptr);
    // Ownership runs from the sharer to its sound side to the UDP handle, so deleting the sharer
    // deletes all three.
    EXPECT_EQ(udp->parent(), sound);
    QSignalSpy opusFrames(udp, &UdpActiveObject::sendTransmitOpusFrameCommand);
    QSignalSpy audioFrames(udp, &UdpActiveObject::sendTransmitAudioFrameCommand);

    const ScreenCaptureTarget region(QRect(10, 20, 320, 240));
    // Setting, clearing and setting again covers each change of target; the target must read Null
    // after every one.
    for (const ScreenCaptureTarget &target : {region, ScreenCaptureTarget(), region}) {
        sound->setScreenTargetCapture(target);
        EXPECT_EQ(sound->captureTarget().type(), ScreenCaptureTarget::Null);
    }
    sharer->onSoundSharingEnabledChanged(true);
    sharer->onSoundSharingEnabledChanged(false);
    EXPECT_EQ(sound->captureTarget().type(), ScreenCaptureTarget::Null);

    // The log is the sign this test uses to see that new settings were taken up, so capturing
    // starts before any setting is saved.
    testkit::LogCapture log;
    const QString followed = QStringLiteral("Audio streaming settings of the shared room");
    Profile *profile = aliceContext()->profile();
    // Another section changing is not the sound side's business.
    MainWidgetUiConfig ui = MainWidgetUiConfig::getFrom(profile);
    ui.setRoomWidgetPrefs(RoomWidgetPrefs(design, QRect(10, 20, 400, 300), 20, true, 250));
    ui.saveTo(profile);
    testkit::processEventsFor(50);
    EXPECT_FALSE(log.containsSubstring(followed));
    AudioStreamingConfig streaming = AudioStreamingConfig::getFrom(profile);
    // Picks a level other than the current one, so that saving is a change whatever the profile
    // held before.
    streaming.setAudioQualityLevel(streaming.audioQualityLevel() == AudioQualityLevel::Low ? AudioQualityLevel::Ultra
                                                                                           : AudioQualityLevel::Low);
    streaming.setAudioPacketDuration(AudioPacketDuration::UltraStability);
    streaming.saveTo(profile);
    EXPECT_TRUE(testkit::waitUntil([&] { return log.containsSubstring(followed); }));
    EXPECT_EQ(sound->captureTarget().type(), ScreenCaptureTarget::Null);

    testkit::processEventsFor(50);
    EXPECT_EQ(opusFrames.count(), 0);
    EXPECT_EQ(audioFrames.count(), 0);
}

TEST_F(ScreenSharerTest, KeyFrameRequestsCollapseIntoOnePerFourSeconds)
{
    // The requester stands alone here: the lambda below emits the network's signal directly, so
    // neither the server nor an encoder takes part and the clocks alone decide the timing.
    ScreenSharerKeyFrameRequester requester(aliceContext(), design, nullptr);
    QSignalSpy forced(&requester, &ScreenSharerKeyFrameRequester::keyFrameRequested);
    Network *network = aliceContext()->network();
    auto serverAsks = [&](qint64 roomId) { emit network->networkMessage(csp::KeyFrameForScreenSharingRequiredEvent(roomId)); };

    serverAsks(general);
    EXPECT_EQ(forced.count(), 0);
    // The first request goes out at once and opens a window of four seconds.
    serverAsks(design);
    EXPECT_EQ(forced.count(), 1);
    clocks->advance(100);
    serverAsks(design);
    clocks->advance(100);
    // A local request shares the window with those from the server. Both requests inside it, at
    // 100 and 200 ms, are kept as a single pending one.
    requester.requestKeyFrame();
    EXPECT_EQ(forced.count(), 1);
    // The clock is at 3900 ms, just inside the window; the 200 ms that follow bring it to 4100 and
    // release the pending request.
    clocks->advance(3700);
    EXPECT_EQ(forced.count(), 1);
    clocks->advance(200);
    EXPECT_EQ(forced.count(), 2);
    // Nothing pending: the next window passes quietly, and a later request goes at once.
    clocks->advance(5000);
    EXPECT_EQ(forced.count(), 2);
    serverAsks(design);
    EXPECT_EQ(forced.count(), 3);
}

// Takes over the sharer fixture for its profiles and rooms, but the tests create the needs object
// themselves, without a sharer or a control window.
class ScreenSharingGrantsTest : public ScreenSharerTest
{
protected:
    // The users whom the room's summary in alice's model lists as controlling her screen; it must
    // agree with the set the needs object keeps.
    FlatSet<qint64> summaryOfAlice()
    {
        return aliceContext()->model()->roomPool()->getOrCreateCRoom(design)->roomRemoteControlSummary()->usersInControl(
            aliceId);
    }
    // Counts requests from the whole run so far, so tests compare against a value read at their
    // start.
    int requestCount() { return server->receivedMessageCount(csp::NetworkMessageType::SetRemoteControlEnabledRequest); }
};

TEST_F(ScreenSharingGrantsTest, GrantsAreKeptHereMirroredIntoTheSummaryAndToldToTheServer)
{
    ScreenSharingControlNeedsImpl needs(design, aliceContext(), nullptr);
    QSignalSpy changed(&needs, &ScreenSharingControlNeeds::screenViewerWithRemoteControlUserIdsChanged);
    const int before = requestCount();

    // One call has three effects: the object's own set and the summary change at once, while the
    // request to the server is awaited.
    needs.setRemoteControlEnabledForScreenViewerUser(bobId, true);
    EXPECT_EQ(needs.screenViewerWithRemoteControlUserIds(), FlatSet<qint64>({bobId}));
    EXPECT_EQ(summaryOfAlice(), FlatSet<qint64>({bobId}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(testkit::waitUntil([&] { return requestCount() == before + 1; }, WaitMs));

    needs.setRemoteControlEnabledForScreenViewerUser(adminId, true);
    EXPECT_EQ(needs.screenViewerWithRemoteControlUserIds(), FlatSet<qint64>({bobId, adminId}));
    EXPECT_TRUE(testkit::waitUntil([&] { return requestCount() == before + 2; }, WaitMs));

    // Nothing changes: nothing is sent.
    needs.setRemoteControlEnabledForScreenViewerUser(adminId, true);
    // Alice cannot be granted control of her own screen, and an id that belongs to no viewer is
    // ignored as well.
    needs.setRemoteControlEnabledForScreenViewerUser(aliceId, true);
    needs.setRemoteControlEnabledForScreenViewerUser(987654, true);
    EXPECT_EQ(needs.screenViewerWithRemoteControlUserIds(), FlatSet<qint64>({bobId, adminId}));
    EXPECT_EQ(changed.count(), 2);

    // The server's word naming me as the allowing user never enlarges the set.
    RoomRemoteControlSummary *summary =
        aliceContext()->model()->roomPool()->getOrCreateCRoom(design)->roomRemoteControlSummary();
    // User 55 was never granted here. It is put in once through the server's route and once
    // directly, and both times the needs object's set must win and be written back to the summary.
    summary->onRemoteControlEnabledByServer(aliceId, FlatSet<qint64>({bobId, adminId, 55}), aliceId);
    summary->setRemoteControlEnabled(aliceId, FlatSet<qint64>({bobId, adminId, 55}));
    EXPECT_EQ(needs.screenViewerWithRemoteControlUserIds(), FlatSet<qint64>({bobId, adminId}));
    EXPECT_EQ(summaryOfAlice(), FlatSet<qint64>({bobId, adminId}));

    needs.disableRemoteControlForAllUsers();
    EXPECT_TRUE(needs.screenViewerWithRemoteControlUserIds().isEmpty());
    EXPECT_TRUE(summaryOfAlice().isEmpty());
    // Three requests in all: bob, the administrator, and one for disabling everybody, not one for
    // each user removed. The calls that changed nothing must not have added any.
    EXPECT_TRUE(testkit::waitUntil([&] { return requestCount() == before + 3; }, WaitMs));
    testkit::processEventsFor(50);
    EXPECT_EQ(requestCount(), before + 3);
}

TEST_F(ScreenSharingGrantsTest, TheWizardsSetLosesMyOwnIdAndTheEndOfTheNeedsSendsTheEmptySet)
{
    const int before = requestCount();
    {
        ScreenSharingControlNeedsImpl needs(design, aliceContext(), nullptr);
        needs.setUsersWithRemoteControl(FlatSet<qint64>({aliceId, bobId}));
        EXPECT_EQ(needs.screenViewerWithRemoteControlUserIds(), FlatSet<qint64>({bobId}));
        EXPECT_EQ(summaryOfAlice(), FlatSet<qint64>({bobId}));
    }
    EXPECT_TRUE(summaryOfAlice().isEmpty());
    // The first request carries bob's grant and the second the empty set sent on destruction, so
    // no control outlasts the object that granted it.
    EXPECT_TRUE(testkit::waitUntil([&] { return requestCount() == before + 2; }, WaitMs));
}

TEST_F(ScreenSharingGrantsTest, ViewersAreTheOtherMembersOfTheRoom)
{
    ScreenSharingControlNeedsImpl needs(design, aliceContext(), nullptr);
    FlatSet<qint64> ids;
    // Ids are collected in a set because the test asserts nothing about the order of the viewers.
    for (const ScreenViewerUser &viewer : needs.screenViewerUsers()) {
        ids.insert(viewer.userId);
        EXPECT_FALSE(viewer.displayName.isEmpty());
    }
    EXPECT_FALSE(ids.contains(aliceId));
    EXPECT_TRUE(ids.contains(bobId));
    // An unknown id yields a viewer with the id -1, which callers must check for before using the
    // result.
    EXPECT_EQ(needs.screenViewerUser(987654).userId, -1);
    EXPECT_EQ(needs.screenViewerUser(bobId).userId, bobId);
}

TEST_F(ScreenSharingGrantsTest, AViewerRemovedFromTheRoomLosesControlAndTheWindowIsTold)
{
    ScreenSharingControlNeedsImpl needs(design, aliceContext(), nullptr);
    needs.setUsersWithRemoteControl(FlatSet<qint64>({bobId, adminId}));
    QSignalSpy viewerChanged(&needs, &ScreenSharingControlNeeds::screenViewerUserChanged);
    Engine *engine = aliceContext()->model()->engine();

    // The event is emitted on the engine directly. It concerns another room, so bob keeps his
    // control and the window is told nothing.
    emit engine->engineEvent(UserToRoomRelationDeletedEngineEvent(bobId, general, {}));
    EXPECT_EQ(needs.screenViewerWithRemoteControlUserIds(), FlatSet<qint64>({bobId, adminId}));
    EXPECT_EQ(viewerChanged.count(), 0);

    emit engine->engineEvent(UserToRoomRelationDeletedEngineEvent(bobId, design, {}));
    // Only the user who left loses control; the administrator's grant stays, here and in the
    // summary.
    EXPECT_EQ(needs.screenViewerWithRemoteControlUserIds(), FlatSet<qint64>({adminId}));
    EXPECT_EQ(summaryOfAlice(), FlatSet<qint64>({adminId}));
    // Asserted, because the next line reads the first recorded signal.
    ASSERT_EQ(viewerChanged.count(), 1);
    EXPECT_EQ(viewerChanged.at(0).at(0).toLongLong(), bobId);
}

// Calls the static decision function with plain values, so no profile, server or sharer is needed.
// Apart from the ungranted master, whose bytes name him too, each refused row departs from an
// accepted click in one respect, which shows that every condition is enough to refuse by itself.
TEST(ScreenSharerInputTest, OnlyGrantedViewersOfThisRoomSteerAScreenOrRegionBeingShared)
{
    constexpr qint64 Room = 3;
    constexpr qint64 Me = 10;
    constexpr qint64 Viewer = 20;
    constexpr qint64 Other = 30;
    const FlatSet<qint64> granted({Viewer});
    // The viewer's id appears twice, inside these bytes and as the master of the enclosing event,
    // and the two have to match.
    const QByteArray click = RemoteViewerMouseEvent(Viewer, QPoint(5, 6), Qt::LeftButton).toByteArray();
    const QByteArray key = RemoteViewerKeyboardEvent(Viewer, Qt::Key_A, Qt::NoModifier, QChar('a'), true).toByteArray();
    // Paired with Viewer as master, these bytes must be refused although Viewer is granted: a
    // granted user may not send input in another's name.
    const QByteArray claimsOther = RemoteViewerMouseEvent(Other, QPoint(5, 6), Qt::LeftButton).toByteArray();
    struct Case
    {
        const char *name;
        csp::RemoteUserInputEvent input;
        bool isSharing;
        ScreenCaptureTarget::Type target;
        bool accepted;
    };
    const Case cases[] = {
        {"granted click on a screen", csp::RemoteUserInputEvent(Room, Viewer, Me, click), true, ScreenCaptureTarget::Screen, true},
        {"granted key on a region", csp::RemoteUserInputEvent(Room, Viewer, Me, key), true, ScreenCaptureTarget::DesktopSubRect, true},
        {"another room", csp::RemoteUserInputEvent(Room + 1, Viewer, Me, click), true, ScreenCaptureTarget::Screen, false},
        {"another slave", csp::RemoteUserInputEvent(Room, Viewer, Other, click), true, ScreenCaptureTarget::Screen, false},
        {"ungranted master", csp::RemoteUserInputEvent(Room, Other, Me, claimsOther), true, ScreenCaptureTarget::Screen, false},
        {"event names someone else", csp::RemoteUserInputEvent(Room, Viewer, Me, claimsOther), true, ScreenCaptureTarget::Screen, false},
        {"sharing off", csp::RemoteUserInputEvent(Room, Viewer, Me, click), false, ScreenCaptureTarget::Screen, false},
        {"a shared window", csp::RemoteUserInputEvent(Room, Viewer, Me, click), true, ScreenCaptureTarget::Window, false},
        {"malformed bytes", csp::RemoteUserInputEvent(Room, Viewer, Me, QByteArray("\x01\xff")), true, ScreenCaptureTarget::Screen, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An accepted input comes back as the decoded event, owned by the caller; a refusal is
        // null, and so are bytes that cannot be decoded.
        const std::unique_ptr<RemoteViewerInputEvent> event =
            ScreenSharer::acceptedRemoteInput(c.input, Room, Me, granted, c.isSharing, c.target);
        EXPECT_EQ(event != nullptr, c.accepted);
    }
}

TEST(ScreenSharingWizardResultTest, OnlyAScreenOrARegionCarriesGrants)
{
    const FlatSet<qint64> grants({5, 6});
    // The default-constructed result is the null one that the cancelled-wizard test emits.
    EXPECT_TRUE(ScreenSharingWizardResult().isNull());
    EXPECT_EQ(ScreenSharingWizardResult(ScreenCaptureTarget(QRect(0, 0, 100, 80)), ScreenSharingPictureQuality::High,
                                        false, grants, false)
                  .userIdsWithRemoteControl(),
              grants);
    // This target is made from a number and not from a rectangle. The same grants are passed in,
    // but the result drops them, so callers need no check of their own.
    EXPECT_TRUE(ScreenSharingWizardResult(ScreenCaptureTarget(0x1234ULL), ScreenSharingPictureQuality::High, false,
                                          grants, false)
                    .userIdsWithRemoteControl()
                    .isEmpty());
    // Without a target there is nothing to control, so the grants are dropped here as well.
    EXPECT_TRUE(ScreenSharingWizardResult(ScreenCaptureTarget(), ScreenSharingPictureQuality::High, false, grants,
                                          false)
                    .userIdsWithRemoteControl()
                    .isEmpty());
}

} // namespace
