// The in-room user tile: covers by presence and camera streaming, the size table, and the
// indicator geometry.

#include "Engine.h"
#include "InRoomUserWidget.h"
#include "InRoomUserWidgetCover.h"
#include "Model.h"
#include "ModelEvents.h"
#include "PresenceStatus.h"
#include "Room.h"
#include "RoomEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserIntercomSummary.h"
#include "UserPool.h"
#include "UserTalkingIndicatorWidget.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationSet.h"
#include "UserTypingIndicatorWidget.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "impl/InRoomUserWidgetImpl.h"
#include "misc/HostPort.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ViewClientProfile.h"

#include <QSignalSpy>

#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

namespace {

using in_room_user_widget_impl::InRoomUserWidgetImpl;

TEST(InRoomUserWidgetCoverTest, SizeTableAndUnexpectedValues)
{
    struct Case
    {
        InRoomUserWidgetCover::Value value;
        const char *name;
        int rows;
        int columns;
        int cells;
    };
    const Case cases[] = {
        {InRoomUserWidgetCover::Landscape, "Landscape", 4, 6, 24},
        {InRoomUserWidgetCover::SquareLarge, "SquareLarge", 2, 2, 4},
        {InRoomUserWidgetCover::SquareMedium, "SquareMedium", 1, 1, 1},
    };
    for (const Case &c : cases) {
        const InRoomUserWidgetCover cover(c.value);
        EXPECT_EQ(cover.name(), QString::fromLatin1(c.name));
        EXPECT_EQ(cover.rowCount(), c.rows);
        EXPECT_EQ(cover.columnCount(), c.columns);
        EXPECT_EQ(cover.cellCount(), c.cells);
        EXPECT_TRUE(InRoomUserWidgetCover::all().contains(cover));
    }
    EXPECT_EQ(InRoomUserWidgetCover::all().size(), 3);
    // The pick is random, so only its membership in all() can be asserted.
    EXPECT_TRUE(InRoomUserWidgetCover::all().contains(InRoomUserWidgetCover::nextRandom()));
    EXPECT_LT(InRoomUserWidgetCover(InRoomUserWidgetCover::Landscape), InRoomUserWidgetCover::SquareMedium);

    // The capture starts after the valid lookups and before the odd one, so the message it must
    // hold comes from the odd value.
    testkit::LogCapture log;
    // Value has quint8 as its fixed underlying type, so 7 is representable though no enumerator
    // has it; the table lookup then rejects it.
    const InRoomUserWidgetCover odd(static_cast<InRoomUserWidgetCover::Value>(7));
    EXPECT_EQ(odd.name(), QStringLiteral("7"));
    EXPECT_EQ(odd.rowCount(), 1);
    EXPECT_EQ(odd.columnCount(), 1);
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected m_value: 7")));
}

// coverFor is static and takes plain flags, so the rule is checked without building a widget or a
// model.
TEST(InRoomUserWidgetCoverTest, CoverRule)
{
    using C = InRoomUserWidgetCover;
    struct Case
    {
        bool presenceVisible;
        bool loggedIn;
        bool streaming;
        C::Value cover;
    };
    // The first two rows show that login makes no difference while presence is hidden, and the
    // last two that streaming wins whatever the presence permission says.
    const Case cases[] = {
        {false, false, false, C::SquareLarge}, {false, true, false, C::SquareLarge},
        {true, false, false, C::SquareMedium}, {true, true, false, C::SquareLarge},
        {true, false, true, C::Landscape},     {false, false, true, C::Landscape},
    };
    for (const Case &c : cases)
        EXPECT_EQ(InRoomUserWidgetImpl::coverFor(c.presenceVisible, c.loggedIn, c.streaming), C(c.cover))
            << c.presenceVisible << c.loggedIn << c.streaming;
}

// Fills one client's engine with two users and a public room both belong to; the tests then view
// Bob's tile through Ann's context.
class InRoomUserWidgetTest : public testkit::ConfigFixture
{
protected:
    static constexpr qint64 Ann = 1;
    static constexpr qint64 Bob = 2;
    static constexpr qint64 Design = 10;
    static constexpr qint64 Other = 11;

    void SetUp() override
    {
        ConfigFixture::SetUp();
        ann = std::make_unique<testkit::ViewClientProfile>(HostPort(QStringLiteral("127.0.0.1"), 1),
                                                           QStringLiteral("ann"), config());
        for (const auto &[id, name] : {std::pair{Ann, "ann"}, std::pair{Bob, "bob"}})
            ann->engine()->userEngine()->createUser(User(id, QString::fromLatin1(name), QStringLiteral("hash"),
                                                         UserStatus::Active, false, UserProperties(), 1000, 1000));
        ann->engine()->roomEngine()->createRoom(
            Room(Design, RoomType::Public, QStringLiteral("Design"), RoomProperties(), 1000, 1000),
            UserToRoomRelationSet({UserToRoomRelation(Ann, Design, UserToRoomRelationProperties()),
                                   UserToRoomRelation(Bob, Design, UserToRoomRelationProperties())}));
        // The tile's constructor hands myUserId() to the presence watcher, so the id has to be
        // known before a test builds one.
        ASSERT_TRUE(testkit::waitUntil([&] { return ann->model()->myUserId() == Ann; }));
    }

    void TearDown() override
    {
        // The tile uses the profile's view context and model, so it has to go first.
        tile.reset();
        ann.reset();
        // Pictures render on the global pool: let it finish before the application goes.
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    // Builds a summary for Bob whose streaming set holds just the given room, which is what the
    // cover rule looks up.
    static UserIntercomSummary streamingCameraTo(qint64 roomId)
    {
        return UserIntercomSummary(Bob, {}, {}, {}, FlatSet<long long>({roomId}));
    }

    std::unique_ptr<testkit::ViewClientProfile> ann;
    std::unique_ptr<InRoomUserWidget> tile;
};

// Reads the geometry after real resizes, with the width fixed at 100 and the heights chosen to
// fall below and above the cap.
TEST_F(InRoomUserWidgetTest, IndicatorsSitAlongTheBottomEdge)
{
    tile.reset(InRoomUserWidget::createImpl(Bob, Design, ann->viewContext(), nullptr));
    // createImpl returns the abstract type; the cast reaches the indicator getters, which are
    // declared on the implementation.
    auto *impl = static_cast<InRoomUserWidgetImpl *>(tile.get());
    struct Case
    {
        int height;
        QRect typing;
        QRect talking;
    };
    // g = min(20, round(H / 5)) at a 1:1 dip scale.
    const Case cases[] = {
        {50, QRect(1, 44, 18, 5), QRect(1, 39, 98, 10)},
        {200, QRect(1, 189, 35, 10), QRect(1, 179, 98, 20)},
    };
    // Height 50 gives g = 10: typing is 17.5 rounded to 18 wide and 5 high at y = 50 - 1 - 5 = 44,
    // and talking starts at 50 - 1 - 10 = 39. Height 200 would give 40, so the cap of 20 applies.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        tile->resize(100, c.height);
        // Qt holds back the resize event of a widget that isn't visible, so the first size takes
        // effect in resizeEvent once the tile is shown.
        tile->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(impl->typingIndicator()->geometry(), c.typing);
        EXPECT_EQ(impl->talkingIndicator()->geometry(), c.talking);
    }
}

TEST_F(InRoomUserWidgetTest, StreamingIntoThisRoomGivesLandscapeAndOtherUsersEventsAreIgnored)
{
    tile.reset(InRoomUserWidget::createImpl(Bob, Design, ann->viewContext(), nullptr));
    // Taken from the tile rather than fixed, since it depends on whether Ann may see Bob's
    // presence; either way it is one of the squares.
    const InRoomUserWidgetCover initial = tile->cover();
    QSignalSpy changed(tile.get(), &InRoomUserWidget::coverChanged);

    // The user pool announces every change of the summary as a model event.
    CUser *bob = ann->model()->userPool()->getOrCreateCUser(Bob);
    bob->setUserIntercomSummary(streamingCameraTo(Other));
    QCoreApplication::processEvents();
    EXPECT_EQ(tile->cover(), initial) << "streaming into another room keeps the square";
    EXPECT_EQ(changed.count(), 0);

    bob->setUserIntercomSummary(streamingCameraTo(Design));
    ASSERT_TRUE(testkit::waitUntil([&] { return changed.count() == 1; }));
    EXPECT_EQ(tile->cover(), InRoomUserWidgetCover(InRoomUserWidgetCover::Landscape));

    // An event about another user, or one that yields the same cover, emits nothing.
    emit ann->model()->modelEvent(UserIntercomSummaryChangedModelEvent(Ann, UserIntercomSummary(), UserIntercomSummary()));
    // refreshCover reads the pool and not the summaries in the event, so Bob's cover is worked out
    // as Landscape again and equals m_cover.
    emit ann->model()->modelEvent(UserIntercomSummaryChangedModelEvent(Bob, bob->userIntercomSummary(), UserIntercomSummary()));
    QCoreApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(tile->cover(), InRoomUserWidgetCover(InRoomUserWidgetCover::Landscape));
}

} // namespace
