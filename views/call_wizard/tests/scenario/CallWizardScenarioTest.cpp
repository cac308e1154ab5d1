// Whole calls through the wizards of three profiles on the in-process server: who sees
// which page when, and what the server is asked; time-outs run on the fake clocks.
#include "../../../call_view_kit/tests/fixtures/CallProfiles.h"

#include "CallAction.h"
#include "CallWizardInstaller.h"
#include "IncomingCallWizardOpener.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "core/NetworkMessageType.h"
#include "glyphs/Glyphs.h"
#include "IntercomButtonStyle.h"
#include "impl/CallWizardImpl.h"
#include "impl/CalleesPileWidget.h"
#include "impl/CancelDialingButton.h"
#include "impl/EndCallButton.h"
#include "impl/GroupCalleesWidget.h"
#include "impl/IncomingDialingPage.h"
#include "impl/IncomingGroupTalkingPage.h"
#include "impl/OutgoingGroupTalkingPage.h"
#include "impl/PeerWidget.h"
#include "impl/PrivateOutgoingDialingPage.h"
#include "impl/PrivateTalkingPage.h"
#include "impl/StartCallButton.h"
#include "impl/StartCallPage.h"
#include "impl/StartGroupCallPage.h"
#include "impl/StartPrivateCallPage.h"
#include "impl/TalkingToolBar.h"
#include "room/CreatePrivateRoomRequest.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/window/UiPrefs.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>

namespace call_test {
namespace {

namespace csp = client_server_protocol;
using namespace call_wizard_impl;

// Moving the clocks by DialingTime makes an unanswered dialing time out; moving them by
// ClosingStateTime then lets the state of an ended dialing expire.
constexpr qint64 DialingTime = 32000;
constexpr qint64 ClosingStateTime = 5000;

// Each test gets new profiles for the three users, while the server and the private room are
// shared by the suite. TearDown() therefore has to end whatever call a test leaves behind.
class CallWizardScenarioTest : public CallProfiles
{
protected:
    void SetUp() override
    {
        CallProfiles::SetUp();
        CallWizardInstaller::install();
        alice = addProfile("alice");
        bob = addProfile("bob");
        carol = addProfile("carol");
        // A failure here skips the test body, but TearDown() still runs and so checks the profiles
        // for null itself.
        ASSERT_TRUE(alice && bob && carol);
        a = userIdOf(*alice);
        b = userIdOf(*bob);
        c = userIdOf(*carol);
        for (testkit::ViewClientProfile *profile : {alice, bob, carol}) {
            // The tests rely on these openers to bring up the ringing page for a callee without
            // any popup() call.
            new IncomingCallWizardOpener(profile->viewContext(), profile->viewContext());
            // Keeps the rooms each profile was asked to show, so a test can check that an incoming
            // call led the main window there.
            QObject::connect(profile->viewContext(), &ViewContext::showRoomWidgetRequested, profile->viewContext(),
                             [this, profile](const ShowRoomWidgetSpec &spec) { shownRooms[profile].append(spec.m_roomId); });
        }
        // Comes last because it needs the profiles and the ids a and b.
        ensurePrivateRoom();
    }

    void TearDown() override
    {
        // deleteLater() keeps the pointers of this list valid during the loop; a direct delete
        // would also destroy child widgets that are still to come in it.
        for (QWidget *widget : QApplication::allWidgets()) {
            if (qobject_cast<ToolWidget *>(widget))
                widget->deleteLater();
        }
        // Lets the deferred deletions run before the calls are ended.
        testkit::processEventsFor(1);
        if (alice && bob && carol) {
            // Each profile ends its call in both rooms whether or not it is in one, so the cleanup
            // does not depend on where a test stopped.
            for (const qint64 roomId : {general, privateRoom}) {
                for (testkit::ViewClientProfile *profile : {alice, bob, carol})
                    manager(profile)->endCall(roomId);
            }
            // The order matters: a dialing that times out leaves an ended state behind, which only
            // the second step lets expire.
            advance(DialingTime);
            advance(ClosingStateTime);
        }
        // The popup function is static and would otherwise outlast this test.
        CallWizard::setPopupFunction({});
        CallProfiles::TearDown();
    }

    // Alice's and Bob's private room, created once for the suite's server.
    void ensurePrivateRoom()
    {
        // Gives -1 as long as the profile's own engine does not know the room, so it can be
        // polled.
        const auto find = [&](testkit::ViewClientProfile *profile) {
            const Room room = profile->engine()->roomEngine()->findPrivateRoomByUserIds(a, b);
            return room.isNull() ? -1 : room.roomId();
        };
        if (find(alice) < 0) {
            // A separate client logged in as Alice sends the request; both profiles then have to
            // learn of the new room from the server.
            auto writer = s_server->loggedInClient(QStringLiteral("alice"));
            ASSERT_TRUE(writer);
            writer->send(csp::CreatePrivateRoomRequest(csp::Request::nextRequestId(), b));
            ASSERT_TRUE(testkit::waitUntil([&] { return find(alice) > 0 && find(bob) > 0; }, 30000));
        }
        // Needed even when the room existed before: Alice's profile knowing it does not mean that
        // Bob's, which was just added, has it too.
        ASSERT_TRUE(testkit::waitUntil([&] { return find(bob) > 0; }, 30000));
        privateRoom = find(alice);
        // Call peers are kept per profile and room, so each needs the fake clock here for
        // advance() to reach its time-outs. The profiles are new in each test, so this is repeated
        // even if the room is old.
        for (testkit::ViewClientProfile *profile : {alice, bob, carol})
            callPeers(profile, privateRoom)->setClock([] { return testkit::FakeClocks::utcNow(); });
    }

    // The key joins the room with the view context, which keeps the wizards of the three profiles
    // apart within one process. The result is null when no wizard is open.
    static CallWizardImpl *wizardOf(testkit::ViewClientProfile *profile, qint64 roomId)
    {
        return CallWizardImpl::find(CallWizardImpl::toolWidgetKey(roomId, profile->viewContext()));
    }

    // Null both without a wizard and when the wizard shows another kind of page, so it also serves
    // as a check of which page is up.
    template <typename Page>
    static Page *pageOf(testkit::ViewClientProfile *profile, qint64 roomId)
    {
        CallWizardImpl *wizard = wizardOf(profile, roomId);
        return wizard ? qobject_cast<Page *>(wizard->currentPage()) : nullptr;
    }

    // Looks the page up once more after the wait; a wait that ran out gives null, which the caller
    // has to assert.
    template <typename Page>
    static Page *waitForPage(testkit::ViewClientProfile *profile, qint64 roomId)
    {
        testkit::waitUntil([&] { return pageOf<Page>(profile, roomId) != nullptr; });
        return pageOf<Page>(profile, roomId);
    }

    static bool waitForClosed(testkit::ViewClientProfile *profile, qint64 roomId)
    {
        return testkit::waitUntil([&] { return wizardOf(profile, roomId) == nullptr; });
    }

    // The count includes requests from earlier steps and tests, so compare it with a value taken
    // just before the step under test.
    static int requests(csp::NetworkMessageType::Value type) { return s_server->receivedMessageCount(type); }

    // Alice's "New Call" of the room and the start page it shows.
    template <typename Page>
    Page *newCall(qint64 roomId)
    {
        CallAction action(roomId, alice->viewContext(), nullptr);
        testkit::processEventsFor(1);
        action.trigger();
        return waitForPage<Page>(alice, roomId);
    }

    // Null until SetUp() has added them, which TearDown() uses to tell a failed setup.
    testkit::ViewClientProfile *alice = nullptr;
    testkit::ViewClientProfile *bob = nullptr;
    testkit::ViewClientProfile *carol = nullptr;
    qint64 a = -1;
    qint64 b = -1;
    qint64 c = -1;
    qint64 privateRoom = -1;
    QMap<testkit::ViewClientProfile *, QList<qint64>> shownRooms;
};

// One video call from start to end: Alice dials, Bob accepts, Alice closes her wizard and Bob ends
// the call.
TEST_F(CallWizardScenarioTest, APrivateCallIsStartedAnsweredAndOutlivesItsWizards)
{
    auto *start = newCall<StartPrivateCallPage>(privateRoom);
    ASSERT_TRUE(start);
    EXPECT_TRUE(wizardOf(alice, privateRoom)->windowTitle().endsWith(QStringLiteral(" - Private Call")));
    // The hosting tool widget shows the wizard's title.
    ToolWidget *tool = ToolWidget::find(CallWizardImpl::toolWidgetKey(privateRoom, alice->viewContext()));
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->windowTitle(), wizardOf(alice, privateRoom)->windowTitle());
    EXPECT_TRUE(start->videoButton()->isEnabled());
    const int startsBefore = requests(csp::NetworkMessageType::StartOutgoingDialingRequest);
    start->videoButton()->click();
    // Nothing is waited for here: the click itself must switch the page and enter Bob as being
    // dialed, before any other client reacts.
    ASSERT_TRUE(pageOf<PrivateOutgoingDialingPage>(alice, privateRoom));
    EXPECT_EQ(peersOf(alice, privateRoom), Peers({{b, CallState::OutgoingDialingInProgress}}));

    // Reopened while dialing, the wizard shows the dialing without dialing again.
    CallWizard::popup(privateRoom, alice->viewContext());
    ASSERT_TRUE(pageOf<PrivateOutgoingDialingPage>(alice, privateRoom));
    // Leaves time for a wrong second request to arrive. The exact count then shows both that the
    // click dialed and that reopening did not.
    testkit::processEventsFor(200);
    EXPECT_EQ(requests(csp::NetworkMessageType::StartOutgoingDialingRequest), startsBefore + 1);

    // Bob's wizard opens by itself on the ringing page, and his window goes to the room.
    auto *incoming = waitForPage<IncomingDialingPage>(bob, privateRoom);
    // Bob's page depends on a message from the server, so it is waited for, unlike Alice's page
    // after her own click.
    ASSERT_TRUE(incoming);
    EXPECT_EQ(incoming->peerWidget()->userId(), a);
    EXPECT_TRUE(incoming->peerWidget()->pulseEffect());
    EXPECT_TRUE(shownRooms[bob].contains(privateRoom));
    ASSERT_TRUE(incoming->acceptButton());
    incoming->acceptButton()->click();
    EXPECT_TRUE(waitForPage<PrivateTalkingPage>(bob, privateRoom));
    // Alice does nothing here; her dialing page has to give way to the talking page because Bob
    // accepted.
    EXPECT_TRUE(waitForPage<PrivateTalkingPage>(alice, privateRoom));
    // The call was started with video: my camera goes to the room.
    EXPECT_TRUE(alice->model()->roomPool()->getOrCreateCRoom(privateRoom)->masterIntercomState().isVideoStreamEnabled());

    // Closing a wizard leaves the call on; ending it from the other closes that wizard.
    wizardOf(alice, privateRoom)->close();
    ASSERT_TRUE(waitForClosed(alice, privateRoom));
    // Gives a wrongly sent end of the call time to show up in Alice's peers.
    testkit::processEventsFor(200);
    // While dialing the peers held only Bob; in the call they hold both members, Alice included.
    EXPECT_EQ(peersOf(alice, privateRoom), Peers({{a, CallState::OnTheLineInCall}, {b, CallState::OnTheLineInCall}}));
    auto *talking = pageOf<PrivateTalkingPage>(bob, privateRoom);
    ASSERT_TRUE(talking);
    // The tool bar has no getter for this button, so it is found by its type.
    talking->toolBar()->findChild<EndCallButton *>()->click();
    EXPECT_TRUE(waitForClosed(bob, privateRoom));
    // Alice's wizard is already closed, so the end of the call can only be seen in her peers.
    EXPECT_TRUE(testkit::waitUntil([&] { return peersOf(alice, privateRoom).isEmpty(); }));
}

// Each case ends the same dialing in another way; the loop then checks that Alice is back on the
// start page with the matching text.
TEST_F(CallWizardScenarioTest, AnUnansweredPrivateDialingEndsWithItsReason)
{
    // end() runs while Alice is dialing and brings the dialing to its end; callerText is what her
    // start page must show afterwards.
    struct Case
    {
        const char *name;
        std::function<void()> end;
        QString callerText;
    };
    const QList<Case> cases = {
        {"declined",
         [&] {
             auto *incoming = waitForPage<IncomingDialingPage>(bob, privateRoom);
             ASSERT_TRUE(incoming && incoming->declineButton());
             incoming->declineButton()->click();
             // Bob's wizard goes with the caller's peer.
             EXPECT_TRUE(waitForClosed(bob, privateRoom));
         },
         QStringLiteral("Call declined by the recipient")},
        {"nobody answers",
         [&] {
             ASSERT_TRUE(waitForPage<IncomingDialingPage>(bob, privateRoom));
             // Nobody clicks in this case: moving the clocks alone must end the dialing on both
             // sides.
             advance(DialingTime);
             // Bob sees why it ended, with a close button instead of decline and accept.
             auto *ended = waitForPage<IncomingDialingPage>(bob, privateRoom);
             ASSERT_TRUE(ended);
             // The wait above can return the page that was already ringing, as its type stays the
             // same. The close button is what shows that the ringing has ended.
             EXPECT_TRUE(testkit::waitUntil([&] { return ended->closeButton() != nullptr; }));
             EXPECT_FALSE(ended->acceptButton());
             ASSERT_TRUE(ended->errorLabel());
             EXPECT_EQ(ended->errorLabel()->text(), QStringLiteral("Answer timeout"));
             EXPECT_FALSE(ended->peerWidget()->pulseEffect());
         },
         QStringLiteral("Answer timeout")},
        {"canceled",
         [&] {
             // Bob has to be ringing before Alice cancels, or there would be no ringing page on
             // his side to watch ending.
             ASSERT_TRUE(waitForPage<IncomingDialingPage>(bob, privateRoom));
             auto *dialing = pageOf<PrivateOutgoingDialingPage>(alice, privateRoom);
             ASSERT_TRUE(dialing);
             dialing->cancelButton()->click();
             // Bob's page shows the ended ringing until its state times out.
             EXPECT_TRUE(testkit::waitUntil([&] {
                 // The page is fetched anew in each pass, so the check holds whether the wizard
                 // keeps its page or puts up another one.
                 auto *ended = pageOf<IncomingDialingPage>(bob, privateRoom);
                 return ended && ended->closeButton() && !ended->acceptButton();
             }));
         },
         QStringLiteral("Call canceled")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case closed Alice's wizard, so each case begins with a newly opened one.
        auto *start = newCall<StartPrivateCallPage>(privateRoom);
        ASSERT_TRUE(start);
        start->videoButton()->click();
        ASSERT_TRUE(pageOf<PrivateOutgoingDialingPage>(alice, privateRoom));
        c.end();
        // The click replaced the first start page with the dialing page, so the page that carries
        // the reason has to be looked up again.
        auto *after = waitForPage<StartPrivateCallPage>(alice, privateRoom);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->errorLabel()->text(), c.callerText);
        // Whatever is left of the call ends on the clocks; the wizards close.
        advance(ClosingStateTime);
        // After a decline Bob's wizard is already gone and this passes at once; in the other cases
        // it closes only now, with the expired state.
        EXPECT_TRUE(waitForClosed(bob, privateRoom));
        // Both sides must be free of peers, or the next case would dial into the remains of this
        // one.
        EXPECT_TRUE(testkit::waitUntil([&] { return peersOf(alice, privateRoom).isEmpty() && peersOf(bob, privateRoom).isEmpty(); }));
        // The start page with the reason does not close by itself, so the test closes it.
        wizardOf(alice, privateRoom)->close();
        ASSERT_TRUE(waitForClosed(alice, privateRoom));
    }
}

// Checks the remembered selection twice: in the stored preferences after the wizard has closed,
// and in the page of a new wizard.
TEST_F(CallWizardScenarioTest, TheGroupSelectionIsRememberedPerRoom)
{
    auto *start = newCall<StartGroupCallPage>(general);
    ASSERT_TRUE(start);
    EXPECT_TRUE(wizardOf(alice, general)->windowTitle().endsWith(QStringLiteral(" - Group Call")));
    start->calleesWidget()->pile()->setSelectedUserIds({b});
    wizardOf(alice, general)->close();
    ASSERT_TRUE(waitForClosed(alice, general));
    // The preferences are kept per profile, and the room id is part of the name, so one room's
    // selection does not replace another's.
    const UiPrefs prefs(alice->profile()->profileName(), QStringLiteral("CalleesPileWidget") + QString::number(general));
    EXPECT_EQ(prefs.getInt64List(QStringLiteral("selectedUserIds")), QList<qint64>({b}));

    auto *again = newCall<StartGroupCallPage>(general);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->calleesWidget()->selectedUserIds(), FlatSet<qint64>({b}));
    // This holds only while Bob can be called, as calleeUserIds() drops selected users who cannot.
    EXPECT_EQ(again->calleeUserIds(), FlatSet<qint64>({b}));
}

// Both start pages end in the same row: video, 30 dip, voice, 30 dip, close (the window-close
// icon in the silver style, "Cancel"), centred, 8 dip above the 4 dip margin; close closes.
TEST_F(CallWizardScenarioTest, BothStartPagesEndInTheSameButtonRow)
{
    struct Case
    {
        const char *name;
        qint64 roomId;
        std::function<StartCallPage *()> open;
    };
    // Both lambdas return the base class, so one loop can measure either page through the getters
    // of StartCallPage.
    const Case cases[] = {
        {"private", privateRoom, [&] { return newCall<StartPrivateCallPage>(privateRoom); }},
        {"group", general, [&] { return newCall<StartGroupCallPage>(general); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StartCallPage *page = c.open();
        ASSERT_TRUE(page);
        // The buttons have their final geometry only after the page is shown and laid out.
        ASSERT_TRUE(testkit::waitUntil([&] { return page->isVisible() && page->height() > 0; }));
        testkit::processEventsFor(1);
        MButton *close = page->closeButton();
        EXPECT_EQ(close->icon(), Glyphs::windowClose());
        EXPECT_EQ(close->buttonStyle(), IntercomButtonStyle::silverLarge());
        EXPECT_EQ(close->toolTip(), QStringLiteral("Cancel"));
        EXPECT_TRUE(page->videoButton()->withVideo());
        EXPECT_FALSE(page->voiceButton()->withVideo());

        const DpiInfo dpi(page);
        const QRect video = page->videoButton()->geometry();
        const QRect voice = page->voiceButton()->geometry();
        const QRect closing = close->geometry();
        // QRect::right() is the last column inside the rectangle, hence the - 1. A video button in
        // columns 0 to 47 and a voice button starting at 78 are 78 - 47 - 1 = 30 apart.
        EXPECT_EQ(voice.left() - video.right() - 1, dpi.dipToLogicalX(30));
        EXPECT_EQ(closing.left() - voice.right() - 1, dpi.dipToLogicalX(30));
        // Compares the free space left of the row with that on its right. One pixel of difference
        // is allowed because an odd remainder cannot be halved between the two stretches.
        EXPECT_LE(std::abs(video.left() - (page->width() - closing.right() - 1)), 1);
        // The buttons may differ in height, so the lowest edge of the three counts.
        const int bottom = std::max({video.bottom(), voice.bottom(), closing.bottom()});
        // For a page 200 high at a scale of 1, the last button row must be 187: 200 - 187 - 1 =
        // 12, which is 8 + 4.
        EXPECT_EQ(page->height() - bottom - 1, dpi.dipToLogicalY(8) + dpi.dipToLogicalMargins(4).bottom());

        close->click();
        ASSERT_TRUE(waitForClosed(alice, c.roomId));
    }
}

// Alice calls two people and both decline. Her page stays up, and the button that would have
// canceled the dialing then only leads back to the start page.
TEST_F(CallWizardScenarioTest, WhenEveryCalleeDeclinesCancelBecomesClose)
{
    auto *start = newCall<StartGroupCallPage>(general);
    ASSERT_TRUE(start);
    start->calleesWidget()->pile()->setSelectedUserIds({b, c});
    start->voiceButton()->click();
    auto *outgoing = pageOf<OutgoingGroupTalkingPage>(alice, general);
    ASSERT_TRUE(outgoing);
    EXPECT_EQ(outgoing->calleeUserIds(), FlatSet<qint64>({b, c}));
    // Red is the state while somebody is still being dialed; the change to silver further down is
    // measured against it.
    EXPECT_EQ(outgoing->cancelButton()->buttonStyle(), IntercomButtonStyle::redLarge());

    // Both have to decline, since after Bob's answer alone Carol would still be ringing.
    for (testkit::ViewClientProfile *callee : {bob, carol}) {
        auto *incoming = waitForPage<IncomingDialingPage>(callee, general);
        ASSERT_TRUE(incoming && incoming->declineButton());
        incoming->declineButton()->click();
    }
    // Only dialing: the wizard stays, its cancel button turns into a close button.
    ASSERT_TRUE(testkit::waitUntil([&] { return outgoing->cancelButton()->buttonStyle() == IntercomButtonStyle::silverLarge(); }));
    // Compares the page object itself, so a new page of the same type would fail here.
    EXPECT_EQ(wizardOf(alice, general)->currentPage(), outgoing);
    EXPECT_TRUE(outgoing->cancelButton()->icon() == Glyphs::windowClose());
    // Taken after the declines, so only a request caused by the following click would raise it.
    const int cancelsBefore = requests(csp::NetworkMessageType::CancelOutgoingDialingRequest);
    outgoing->cancelButton()->click();
    EXPECT_TRUE(pageOf<StartGroupCallPage>(alice, general));
    // Gives a wrong cancel request time to reach the server before the count is compared.
    testkit::processEventsFor(200);
    EXPECT_EQ(requests(csp::NetworkMessageType::CancelOutgoingDialingRequest), cancelsBefore);
}

// Bob and Carol join one after the other and leave in the same order. Alice's wizard has to
// survive the first departure and close on the second.
TEST_F(CallWizardScenarioTest, AGroupCallGoesOnWhileAnyoneIsOnTheLine)
{
    auto *start = newCall<StartGroupCallPage>(general);
    ASSERT_TRUE(start);
    start->calleesWidget()->pile()->setSelectedUserIds({b, c});
    const int startsBefore = requests(csp::NetworkMessageType::StartOutgoingDialingRequest);
    start->videoButton()->click();
    ASSERT_TRUE(pageOf<OutgoingGroupTalkingPage>(alice, general));
    // Both callees must be ringing before the wizard is reopened and the answers begin.
    ASSERT_TRUE(waitForPage<IncomingDialingPage>(bob, general));
    ASSERT_TRUE(waitForPage<IncomingDialingPage>(carol, general));

    // Reopened while dialing, Alice's wizard shows the running dialing and its callees
    // without dialing again.
    CallWizard::popup(general, alice->viewContext());
    auto *reopened = pageOf<OutgoingGroupTalkingPage>(alice, general);
    // The rest of the test uses this page, because reopening may have replaced the one the click
    // put up.
    ASSERT_TRUE(reopened);
    // popup() is given no callees, so the page must have taken them from the running dialing.
    EXPECT_EQ(reopened->calleeUserIds(), FlatSet<qint64>({b, c}));
    testkit::processEventsFor(200);
    EXPECT_EQ(requests(csp::NetworkMessageType::StartOutgoingDialingRequest), startsBefore + 1);

    // Bob accepts in his wizard: Alice's page goes to talking mode.
    pageOf<IncomingDialingPage>(bob, general)->acceptButton()->click();
    EXPECT_TRUE(waitForPage<IncomingGroupTalkingPage>(bob, general));
    // The page stays the same object in talking mode; a tool bar in place of the cancel button
    // marks the change.
    ASSERT_TRUE(testkit::waitUntil([&] { return reopened->toolBar() != nullptr; }));
    EXPECT_FALSE(reopened->cancelButton());

    // Carol accepts elsewhere than in her open wizard: it follows to its talking page.
    manager(carol)->acceptIncomingCall(general, a);
    EXPECT_TRUE(waitForPage<IncomingGroupTalkingPage>(carol, general));

    // The wizards close as the last peers leave the line.
    manager(bob)->endCall(general);
    EXPECT_TRUE(waitForClosed(bob, general));
    // Gives Alice's wizard time to close wrongly; with Carol still on the line it must stay open.
    testkit::processEventsFor(200);
    EXPECT_TRUE(wizardOf(alice, general));
    manager(carol)->endCall(general);
    EXPECT_TRUE(waitForClosed(carol, general));
    // Alice never ends the call herself: her wizard closes because nobody else is left on the
    // line.
    EXPECT_TRUE(waitForClosed(alice, general));
}

// Bob's wizard is already open when the ringing starts and must follow two callers in turn, ending
// with an answer to the second.
TEST_F(CallWizardScenarioTest, AnOpenWizardAnswersWhoeverRingsNow)
{
    CallWizard::popup(general, bob->viewContext());
    ASSERT_TRUE(pageOf<StartGroupCallPage>(bob, general));

    // Alice dials through her manager and needs no wizard; only Bob's is under test.
    manager(alice)->startOutgoingDialing(general, {b});
    auto *fromAlice = waitForPage<IncomingDialingPage>(bob, general);
    ASSERT_TRUE(fromAlice);
    EXPECT_EQ(wizardOf(bob, general)->callerUserId(), a);
    EXPECT_EQ(fromAlice->peerWidget()->userId(), a);

    // Alice gives up; while her canceled state lasts, Carol rings.
    manager(alice)->cancelOutgoingDialing(general, {b});
    // The clocks are not moved from here on, so Alice's canceled state does not expire and is
    // still there when Carol's ringing arrives.
    ASSERT_TRUE(testkit::waitUntil([&] { return fromAlice->closeButton() != nullptr; }));
    manager(carol)->startOutgoingDialing(general, {b});
    ASSERT_TRUE(testkit::waitUntil([&] {
        auto *page = pageOf<IncomingDialingPage>(bob, general);
        // Both callers are shown on the same type of page, so only the peer's id tells that Carol
        // has taken Alice's place.
        return page && page->peerWidget()->userId() == c;
    }));
    EXPECT_EQ(wizardOf(bob, general)->callerUserId(), c);
    pageOf<IncomingDialingPage>(bob, general)->acceptButton()->click();
    // Read from Carol's side, this shows that the answer reached her and not the caller who had
    // given up.
    EXPECT_TRUE(testkit::waitUntil([&] { return peersOf(carol, general).value(b) == CallState::OnTheLineInCall; }));
}

} // namespace
} // namespace call_test
