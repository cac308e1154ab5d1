/*
 * Exercises the desktop call service without an event loop: calls are started, replaced, accepted
 * and ended, and the current call is inspected after each step. Replaced and ended calls are
 * deleted through posted events, so the tests hold them in QPointer and run those deletions by
 * hand at the point where they want to see the object gone.
 */
#include "NativeCallService.h"
#include "impl/Call.h"
#include "impl/DesktopCallService.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using native_call_kit_impl::Call;
using native_call_kit_impl::DesktopCallService;

namespace {

const QByteArray ServerA = QByteArrayLiteral("server-a");
const QByteArray ServerB = QByteArrayLiteral("server-b");

void flushDeletes()
{
    // The null receiver covers all objects of this thread, and the event type is named because
    // deferred deletions are otherwise left to an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DesktopCallServiceTest, GlobalServiceIsOneDesktopService)
{
    NativeCallService *service = NativeCallService::global();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service, NativeCallService::global());
    EXPECT_NE(dynamic_cast<DesktopCallService *>(service), nullptr);
    // Without a parent, no other QObject deletes the service; that is left to the routine
    // registered in global().
    EXPECT_EQ(service->parent(), nullptr);
}

TEST(DesktopCallServiceTest, CallsGoThroughTheirStatesAndEndCurrentCallClearsThem)
{
    DesktopCallService service;
    EXPECT_EQ(service.currentCall(), nullptr);
    // Nothing to end: nothing happens.
    service.endCurrentCall();
    service.onOutgoingCallAccepted();
    EXPECT_EQ(service.currentCall(), nullptr);

    service.startOutgoingCall(ServerA, 5, 7, QStringLiteral("ignored"));
    // QPointer turns null when its object is destroyed, so it can tell a call that is waiting for
    // deletion from one already deleted.
    QPointer<Call> outgoing = service.currentCall();
    ASSERT_TRUE(outgoing);
    EXPECT_EQ(outgoing->state(), Call::State::Outgoing);
    EXPECT_EQ(outgoing->serverId(), ServerA);
    EXPECT_EQ(outgoing->roomId(), 5);
    EXPECT_EQ(outgoing->callerUserId(), 7);
    service.onOutgoingCallAccepted();
    EXPECT_EQ(outgoing->state(), Call::State::Connected);

    // An incoming call replaces the outgoing one, which is released on the next pass.
    service.startIncomingCall(ServerB, 6, 8, 99);
    QPointer<Call> incoming = service.currentCall();
    ASSERT_TRUE(incoming);
    // Both calls are still alive here, so their addresses have to differ.
    EXPECT_NE(incoming, outgoing);
    EXPECT_EQ(incoming->state(), Call::State::Incoming);
    EXPECT_TRUE(outgoing);
    flushDeletes();
    EXPECT_FALSE(outgoing);

    service.endCurrentCall();
    EXPECT_EQ(service.currentCall(), nullptr);
    // The service has let go of the call, but its deletion is only posted, so the final state can
    // still be read.
    ASSERT_TRUE(incoming);
    EXPECT_EQ(incoming->state(), Call::State::Ended);
    flushDeletes();
    EXPECT_FALSE(incoming);
}

TEST(DesktopCallServiceTest, EndCallEndsOnlyTheMatchingCurrentCall)
{
    struct Case
    {
        const char *name;
        QByteArray serverId;
        qint64 roomId;
        qint64 userId;
        bool ends;
    };
    // Each of the first four rows differs from the current call in one part of its identity. The
    // one with the longer server id has 9 bytes against 8: the trailing zero byte counts, so a
    // comparison that stopped at it would wrongly match.
    const Case cases[] = {
        {"another user", ServerA, 5, 8, false},
        {"another room", ServerA, 6, 7, false},
        {"another server", ServerB, 5, 7, false},
        {"a server id that only starts alike", QByteArray("server-a\0", 9), 5, 7, false},
        {"the current call", ServerA, 5, 7, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DesktopCallService service;
        service.startIncomingCall(ServerA, 5, 7, 0);
        EXPECT_EQ(service.isCurrentCall(c.serverId, c.roomId, c.userId), c.ends);
        service.endCall(c.serverId, c.roomId, c.userId);
        // A call that did not match must stay current, and the one that matched must be gone at
        // once, before any deferred deletion runs.
        EXPECT_EQ(service.currentCall() == nullptr, c.ends);
        flushDeletes();
    }
}

TEST(DesktopCallServiceTest, TheDesktopServiceSignalsNothing)
{
    DesktopCallService service;
    QSignalSpy accepted(&service, &NativeCallService::callAccepted);
    QSignalSpy declined(&service, &NativeCallService::callDeclined);
    QSignalSpy ended(&service, &NativeCallService::callEnded);
    QSignalSpy muted(&service, &NativeCallService::microphoneMuted);
    service.startIncomingCall(ServerA, 5, 7, 0);
    service.hideMainActivityIfLocked();
    // Matches the call just started, so the path through endCurrentCall() is covered as well.
    service.endCall(ServerA, 5, 7);
    service.startOutgoingCall(ServerA, 5, 7, QString());
    service.onOutgoingCallAccepted();
    service.endCurrentCall();
    // Counts cannot be negative, so a sum of zero means that each of the four is zero.
    EXPECT_EQ(accepted.count() + declined.count() + ended.count() + muted.count(), 0);
    EXPECT_EQ(service.needs(), nullptr);
    flushDeletes();
}

} // namespace
