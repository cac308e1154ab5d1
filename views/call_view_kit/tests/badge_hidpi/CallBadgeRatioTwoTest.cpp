// The call badge and countdown at device pixel ratio 2.
#include "../fixtures/CallBadgeChecks.h"

TEST(CallBadgeScreenTest, TheScreensHaveRatioTwo)
{
    EXPECT_EQ(call_test::screenRatio(), 2);
}
