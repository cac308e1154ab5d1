/*
 * Checks three widgets that show users held in a client's engine: a name label, a row of
 * overlapping pictures with a badge for those left out, and a selection list. The widgets get
 * their users through Alice's view context, so a change made in her engine reaches them directly.
 * The arrangement cases are arithmetic on a width, the picture tests paint into images or count
 * paint events, and the selection tests click items and watch the edited signal. A suite shares
 * one server, while the client is built anew for each test.
 */
#include "ColumnFlowLayout.h"
#include "OverlappingUserPicturesWidget.h"
#include "UserDisplayNameLabel.h"
#include "UserSelectionItemWidget.h"
#include "UserSelectionWidget.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MCheckBoxesGroup.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/WidgetClick.h"

#include <QImage>
#include <QMainWindow>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Alice's profile, never logged in, with users stored straight into her engine.
class UserWidgetsTest : public testkit::ConfigFixture
{
protected:
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        // The pointer is cleared because ArrangementTest inherits these functions and the same
        // static: its suite makes and deletes a server of its own.
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        // Users 1 to 12 are known to every test here; a test that needs an unknown user takes an
        // id outside that range, such as 99.
        for (qint64 id = 1; id <= 12; ++id)
            addUser(id, QStringLiteral("user%1").arg(id));
        alice->mainWindow()->show();
    }

    void TearDown() override
    {
        // The client goes first, since it was built on the config and the server. Tasks it left in
        // the global pool are then waited for, so that none still runs when the config fixture is
        // torn down.
        alice.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    void addUser(qint64 id, const QString &name, const QString &nickname = QString())
    {
        UserProperties properties;
        properties.setNickname(nickname);
        alice->engine()->userEngine()->createUser(
            User(id, name, QStringLiteral("hash"), UserStatus::Active, false, properties, 1000, 1000));
    }

    // Both ends are included: ids(1, 3) holds 1, 2 and 3. A first above last gives an empty set.
    static FlatSet<qint64> ids(qint64 first, qint64 last)
    {
        QList<qint64> list;
        for (qint64 id = first; id <= last; ++id)
            list.append(id);
        return FlatSet<qint64>(list);
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
};

testkit::ServerFixture *UserWidgetsTest::s_server = nullptr;

TEST_F(UserWidgetsTest, TheNameLabelFollowsTheUser)
{
    addUser(50, QStringLiteral("dana"));
    UserDisplayNameLabel label(50, alice->viewContext(), alice->mainWidget());
    // With an empty nickname the label falls back to the user's name.
    EXPECT_EQ(label.text(), QStringLiteral("dana"));
    EXPECT_TRUE(label.isTextElidingEnabled());
    UserProperties properties;
    properties.setNickname(QStringLiteral("  Dee  "));
    alice->engine()->userEngine()->updateUser(
        User(50, QStringLiteral("dana"), QStringLiteral("hash"), UserStatus::Active, false, properties, 1000, 2000));
    // The nickname wins over the name and loses its outer spaces. No event loop turn lies between
    // the update and this check, so the label has to follow synchronously.
    EXPECT_EQ(label.text(), QStringLiteral("Dee"));
}

// One row of the table: a number of users and a width go in, and the pictures shown, the count on
// the badge and the distance between neighbouring left edges are expected back. Pictures and badge
// count add up to the users.
struct ArrangementCase
{
    int users;
    int width;
    int pictures;
    int badge;
    double step;
};

class ArrangementTest : public UserWidgetsTest, public ::testing::WithParamInterface<ArrangementCase>
{
};

// At 96 DPI a picture is 20 pixels and the smallest step 8.
TEST_P(ArrangementTest, PicturesShareTheWidthAndGiveWayToTheBadge)
{
    const ArrangementCase c = GetParam();
    OverlappingUserPicturesWidget widget(alice->viewContext(), alice->mainWidget());
    widget.setUserIds(ids(1, c.users));
    const OverlappingUserPicturesWidget::Arrangement arranged = widget.arrangement(c.width);
    EXPECT_EQ(arranged.pictureUserIds.size(), c.pictures);
    EXPECT_EQ(arranged.badgeCount, c.badge);
    EXPECT_DOUBLE_EQ(arranged.step, c.step);
    // Two users in 20 pixels get a badge and no picture, and first() must not be called on an
    // empty list.
    if (!arranged.pictureUserIds.isEmpty()) {
        EXPECT_EQ(arranged.pictureUserIds.first(), 1);
    }
}

// Three pictures with gaps of 2 need 3 * 20 + 2 * 2 = 64, hence step 22; squeezed to step 8 they
// need 20 + 2 * 8 = 36. At 35 a badge takes the last 20 pixels and the 15 before it hold one step
// of at least 8, so one picture stays and two users are counted. Ten users in 60 leave 40 pixels,
// five steps of 8. Twelve in 200 share 180 pixels among 11 steps.
INSTANTIATE_TEST_SUITE_P(Rows, ArrangementTest,
                         ::testing::Values(ArrangementCase{3, 64, 3, 0, 22.0}, ArrangementCase{10, 60, 5, 5, 8.0},
                                           ArrangementCase{1, 20, 1, 0, 0.0}, ArrangementCase{2, 20, 0, 2, 0.0},
                                           ArrangementCase{3, 36, 3, 0, 8.0}, ArrangementCase{3, 35, 1, 2, 15.0},
                                           ArrangementCase{12, 200, 12, 0, 180.0 / 11}));

TEST_F(UserWidgetsTest, SizeHintsFollowTheUsersAndThePictureSize)
{
    OverlappingUserPicturesWidget widget(alice->viewContext(), alice->mainWidget());
    // An empty row still asks for the room of one picture.
    EXPECT_EQ(widget.sizeHint(), QSize(20, 20));
    EXPECT_EQ(widget.minimumSizeHint(), QSize(20, 20));
    widget.setUserIds(ids(1, 3));
    EXPECT_EQ(widget.sizeHint(), QSize(64, 20));
    widget.setUserPictureSizeInDip(32);
    // The gap grows with the picture, from 2 at size 20 to 4 at size 32, so the width is 104. The
    // minimum stays one picture wide, because the row can shrink to its badge.
    EXPECT_EQ(widget.sizeHint(), QSize(3 * 32 + 2 * 4, 32));
    EXPECT_EQ(widget.minimumSizeHint(), QSize(32, 32));
    EXPECT_EQ(widget.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST_F(UserWidgetsTest, TheBadgeStandsAtTheRightEdgeAndAnEqualSetRepaintsNothing)
{
    OverlappingUserPicturesWidget widget(alice->viewContext(), nullptr);
    widget.setUserIds(ids(1, 10));
    widget.resize(60, 20);
    QImage image(60, 20, QImage::Format_ARGB32);
    // The first paint asks the picture cache, which answers with transparent pictures
    // until it has made them.
    EXPECT_TRUE(testkit::waitUntil([&] {
        // Each try waits for running picture tasks and clears the image, so the alpha read below
        // comes from this paint alone. DrawChildren without the window background keeps unpainted
        // pixels transparent.
        QThreadPool::globalInstance()->waitForDone();
        image.fill(Qt::transparent);
        widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The step is 8 here, so x = 2 lies in the first picture, left of where the second begins.
        return image.pixelColor(2, 10).alpha() > 0;
    }));
    EXPECT_GT(image.pixelColor(50, 10).alpha(), 0) << "the badge covers 40..59";

    OverlappingUserPicturesWidget empty(alice->viewContext(), nullptr);
    empty.resize(60, 20);
    QImage blank(60, 20, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    empty.render(&blank, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(blank.pixelColor(10, 10).alpha(), 0);

    // Counts paint events and returns false, so that the watched widget still gets them.
    struct PaintCounter : QObject
    {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } counter;
    OverlappingUserPicturesWidget shown(alice->viewContext(), alice->mainWidget());
    shown.setUserIds(ids(1, 3));
    shown.show();
    // The first paints, and those caused by pictures arriving, have to be over before the counter
    // is installed.
    testkit::processEventsFor(50);
    shown.installEventFilter(&counter);
    shown.setUserIds(ids(1, 3));
    // User 11 exists but is not in this row, so the change concerns none of its pictures.
    shown.onUserPictureChanged(11);
    testkit::processEventsFor(50);
    EXPECT_EQ(counter.paints, 0);
    shown.onUserPictureChanged(2);
    EXPECT_TRUE(testkit::waitUntil([&] { return counter.paints > 0; }));
}

TEST_F(UserWidgetsTest, FillingAndPresettingTheSelectionEmitNothing)
{
    UserSelectionWidget widget(alice->viewContext(), alice->mainWidget());
    QSignalSpy edited(&widget, &UserSelectionWidget::edited);
    widget.setUsers(FlatSet<qint64>{3, 1, 2});
    ASSERT_EQ(widget.items().size(), 3);
    // Items stand in ascending order of id, whatever order the set was written in.
    EXPECT_EQ(widget.items().first()->userId(), 1);
    // User 99 has no item and is dropped from the selection without a signal.
    widget.setSelectedUsers(FlatSet<qint64>{2, 3, 99});
    EXPECT_EQ(widget.selectedUsers(), (FlatSet<qint64>{2, 3}));
    EXPECT_EQ(edited.count(), 0);

    widget.show();
    testkit::leftClick(widget.items().first());
    EXPECT_EQ(edited.count(), 1);
    // The click adds user 1 to the preset users instead of replacing them.
    EXPECT_EQ(widget.selectedUsers(), (FlatSet<qint64>{1, 2, 3}));

    // An empty set removes the items and the layout too. The selection goes with them, yet edited
    // stays at 1, as no user clicked.
    widget.setUsers(FlatSet<qint64>());
    EXPECT_TRUE(widget.items().isEmpty());
    EXPECT_EQ(widget.layout(), nullptr);
    EXPECT_TRUE(widget.selectedUsers().isEmpty());
    EXPECT_EQ(edited.count(), 1);
}

TEST_F(UserWidgetsTest, AnUnselectableListIgnoresClicksUntilSelectableAgain)
{
    UserSelectionWidget widget(alice->viewContext(), alice->mainWidget());
    widget.setUsers(FlatSet<qint64>{1, 2});
    widget.show();
    QSignalSpy edited(&widget, &UserSelectionWidget::edited);
    widget.setSelectable(false);
    EXPECT_TRUE(widget.items().first()->checkBox()->isHidden());
    testkit::leftClick(widget.items().first());
    EXPECT_EQ(edited.count(), 0);
    EXPECT_TRUE(widget.selectedUsers().isEmpty());
    widget.setSelectable(true);
    // Repeating the call must change nothing: a click handled twice would tick and untick the
    // item, leaving edited at 2 and the selection empty.
    widget.setSelectable(true);
    EXPECT_FALSE(widget.items().first()->checkBox()->isHidden());
    testkit::leftClick(widget.items().first());
    EXPECT_EQ(edited.count(), 1) << "one toggle per click, no doubled connections";
    EXPECT_EQ(widget.selectedUsers(), FlatSet<qint64>{1});
}

TEST_F(UserWidgetsTest, SingleSelectionKeepsOneGroupOfRadioButtons)
{
    UserSelectionWidget widget(alice->viewContext(), alice->mainWidget());
    widget.setUsers(FlatSet<qint64>{1, 2, 3});
    EXPECT_TRUE(widget.isMultiSelectionEnabled());
    widget.setMultiSelectionEnabled(false);
    // A repeated call must not add a second group, which the count below would show.
    widget.setMultiSelectionEnabled(false);
    const QList<MCheckBoxesGroup *> groups = widget.findChildren<MCheckBoxesGroup *>();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups.first()->checkBoxes().size(), 3);
    EXPECT_EQ(widget.items().first()->checkBox()->mode(), MCheckBox::RadioButton);
    widget.show();
    testkit::leftClick(widget.items().at(0));
    testkit::leftClick(widget.items().at(2));
    // The later click on user 3 takes the tick away from user 1.
    EXPECT_EQ(widget.selectedUsers(), FlatSet<qint64>{3});

    // Items made later join the group.
    widget.setUsers(FlatSet<qint64>{4, 5});
    ASSERT_EQ(widget.findChildren<MCheckBoxesGroup *>().size(), 1);
    // Two and not five: the boxes of the three replaced items have left the group.
    EXPECT_EQ(widget.findChildren<MCheckBoxesGroup *>().first()->checkBoxes().size(), 2);

    widget.setMultiSelectionEnabled(true);
    // The group has to be gone at once, as no event loop runs here to carry out a deferred
    // deletion.
    EXPECT_TRUE(widget.findChildren<MCheckBoxesGroup *>().isEmpty());
    EXPECT_EQ(widget.items().first()->checkBox()->mode(), MCheckBox::CheckBox);
    widget.setMultiSelectionEnabled(false);
    ASSERT_EQ(widget.findChildren<MCheckBoxesGroup *>().size(), 1);
    // The new group takes in the items that already exist, users 4 and 5.
    EXPECT_EQ(widget.findChildren<MCheckBoxesGroup *>().first()->checkBoxes().size(), 2);
}

TEST_F(UserWidgetsTest, ItemsFlowInAtMostFourColumnsAndTheSelectionComesSorted)
{
    UserSelectionWidget widget(alice->viewContext(), nullptr);
    widget.setUsers(ids(1, 12));
    auto *grid = dynamic_cast<ColumnFlowLayout *>(widget.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->maxColumnCount(), 4);
    EXPECT_EQ(grid->preferredAspectRatio(), QSize(5, 4));
    EXPECT_EQ(grid->horizontalSpacingInDip(), 2);
    EXPECT_EQ(grid->verticalSpacingInDip(), 2);
    EXPECT_EQ(grid->contentsMargins(), QMargins(15, 15, 15, 15));

    // Wide enough that the limit of four, not the space, decides the number of columns.
    widget.resize(4000, 2000);
    widget.show();
    testkit::processEventsFor(5);
    // Items of one column share their x, so the distinct values count the columns.
    std::set<int> columns;
    for (const UserSelectionItemWidget *item : widget.items())
        columns.insert(item->x());
    EXPECT_EQ(columns.size(), 4u);
    EXPECT_EQ(widget.items().first()->pos(), QPoint(15, 15));

    // Users ticked in any order, one twice, come back ascending and once each.
    QSignalSpy edited(&widget, &UserSelectionWidget::edited);
    // Index n holds user n + 1. Indexes 6 and 1 are clicked twice and end unticked; 10 and 4 are
    // clicked once, which leaves users 11 and 5.
    for (int index : {10, 6, 1, 4, 1, 6})
        testkit::leftClick(widget.items().at(index));
    EXPECT_EQ(edited.count(), 6);
    const FlatSet<qint64> selected = widget.selectedUsers();
    // Copied into a list so that the comparison also checks the order.
    const QList<qint64> order(selected.cbegin(), selected.cend());
    EXPECT_EQ(order, (QList<qint64>{5, 11}));
}

} // namespace
