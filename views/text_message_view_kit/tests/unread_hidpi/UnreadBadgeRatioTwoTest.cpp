/*
 * Checks the badge's sizes on a display with a device pixel ratio of 2: the button takes and
 * reports logical pixels, while its indicator draws in device pixels.
 */
#include "../fixtures/UnreadRooms.h"

#include "UnreadTextMessagesCountButton.h"
#include "UnreadTextMessagesCountIndicator.h"

#include <gtest/gtest.h>

namespace {

using namespace text_message_view_kit;

class UnreadBadgeRatioTwoTest : public kit_test::UnreadRooms
{
};

TEST_F(UnreadBadgeRatioTwoTest, TheIndicatorHeightIsGivenInLogicalPixels)
{
    addRoom(4, QStringLiteral("Sales"));
    addUnread(4, 3);
    alice->mainWindow()->show();
    UnreadTextMessagesCountButton button(4, alice->viewContext(), alice->mainWidget());
    // Fatal, because the numbers below hold for this ratio alone.
    ASSERT_DOUBLE_EQ(button.devicePixelRatioF(), 2.0);
    // Before the first drawing: a square of the default 32 device pixels.
    EXPECT_EQ(button.sizeHint(), QSize(16, 16));
    // 16 logical pixels times 2 are the default 32, and 24 become 48.
    button.setIndicatorHeight(16);
    EXPECT_EQ(button.indicator()->imageHeight(), 32);
    button.setIndicatorHeight(24);
    EXPECT_EQ(button.indicator()->imageHeight(), 48);
    ASSERT_TRUE(testkit::waitUntil([&] { return button.indicator()->image().height() == 48; }));
    EXPECT_EQ(button.height(), 24);
    EXPECT_EQ(button.width(), qRound(button.indicator()->image().width() / 2.0));
    EXPECT_EQ(button.grab().devicePixelRatio(), 2.0);
}

} // namespace
