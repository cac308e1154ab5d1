/*
 * Runs the handler where Qt offers no X display and checks that it reports this and stays usable.
 * The first test sends input and expects no recorded state; the second checks that the
 * access-denied signal is held back after its first emission until it is cleared, which needs no
 * display.
 */
#include "screen_remote_control/RemoteInputHandler.h"
#include "screen_remote_control/RemoteInputHandlerNeeds.h"
#include "screen_remote_control/RemoteViewerKeyboardEvent.h"
#include "screen_remote_control/RemoteViewerMouseEvent.h"

#include "testkit/LogCapture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Needs : public RemoteInputHandlerNeeds
{
public:
    Needs() : RemoteInputHandlerNeeds(nullptr) {}
    QRect screenCaptureRect() const override { return QRect(0, 0, 100, 100); }
};

// Offscreen there is no X display: the handler says so once and injects nothing.
TEST(RemoteInputHandlerWithoutDisplayTest, LogsTheMissingDisplayAndKeepsNoState)
{
    testkit::LogCapture log;
    Needs needs;
    std::unique_ptr<RemoteInputHandler> handler(RemoteInputHandler::createImpl(&needs, nullptr));
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to fetch display connection from qt platform native interface")));

    // The position lies inside the 100 by 100 area and the key is mappable, so the missing display
    // is what keeps the state empty.
    handler->remoteViewerInputEvent(RemoteViewerMouseEvent(1, QPoint(10, 10), Qt::LeftButton));
    handler->remoteViewerInputEvent(RemoteViewerKeyboardEvent(1, Qt::Key_A, Qt::NoModifier, QChar(u'a'), true));
    EXPECT_EQ(handler->mouseButtons(), Qt::NoButton);
    EXPECT_TRUE(handler->pressedKeys().isEmpty());
}

TEST(RemoteInputHandlerWithoutDisplayTest, AccessDeniedIsToldOnceUntilCleared)
{
    testkit::LogCapture log;
    Needs needs;
    std::unique_ptr<RemoteInputHandler> handler(RemoteInputHandler::createImpl(&needs, nullptr));
    QSignalSpy denied(handler.get(), &RemoteInputHandler::remoteControlAccessDenied);
    handler->notifyRemoteControlAccessDenied();
    handler->notifyRemoteControlAccessDenied();
    EXPECT_EQ(denied.count(), 1);
    handler->clearRemoteControlAccessDenied();
    // Clearing arms the signal again, so of three notifications the first and the last are
    // emitted.
    handler->notifyRemoteControlAccessDenied();
    EXPECT_EQ(denied.count(), 2);
}

} // namespace
