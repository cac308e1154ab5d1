// At device pixel ratio 2.
#include "../widget/MessageFrameTest.cpp"

namespace {

TEST_F(MessageFrameTest, TheListIsShownAtRatioTwo)
{
    store({.id = 1});
    EXPECT_DOUBLE_EQ(list->add(1)->devicePixelRatioF(), 2.0);
}

} // namespace
