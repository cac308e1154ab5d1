/*
 * Tests the user list of the administrator's window from the inside out: the comparator and the
 * sorting function, the asynchronous sorter, the table that arranges the ids in rows, and the
 * window with its search field. The order tests call the sorting code directly with made-up users.
 * The others use an offline profile and write users straight into its local engine. A change there
 * or a new phrase starts a sort, its result reaches the sorter's id list, and the table builds its
 * rows from that. Since this happens asynchronously, the tests wait for a state before they check
 * it.
 */
#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ViewClientProfile.h"

#include "UserActions.h"
#include "impl/manage_users/AsyncUserSorter.h"
#include "impl/manage_users/ManageUsersToolBar.h"
#include "impl/manage_users/ManageUsersWidget.h"
#include "impl/manage_users/SortUsersTask.h"
#include "impl/manage_users/UserComparator.h"
#include "impl/manage_users/UserTableItemWidget.h"
#include "impl/manage_users/UserTableRowItem.h"
#include "impl/manage_users/UserTableWidget.h"

#include "Engine.h"
#include "application_config/Config.h"
#include "Model.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "widgets/line_edit/MLineEdit.h"
#include "widgets/pile/PileWidget.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "application_config/Profile.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using namespace user_actions_impl;

// The id of the current user in this file. The order tests pass it to the sorting code, and SetUp
// stores the user "me" under it.
constexpr qint64 MyId = 1;

// Everything not given as a parameter is the same for each user, so an order seen in a test can
// come only from id, name, status or the administrator flag.
User makeUser(qint64 id, const QString &name, UserStatus status = UserStatus::Active, bool isAdmin = false)
{
    return User(id, name, QStringLiteral("hash"), status, isAdmin, UserProperties(), 1000, 1000);
}

// Turns a sorted id list into names for readable comparison. The outer loop runs over the ids, so
// their order is kept; an id without a user adds nothing and shows up as a shorter list.
QStringList namesOf(const QList<qint64> &ids, const QList<User> &users)
{
    QStringList names;
    for (const qint64 id : ids) {
        for (const User &user : users) {
            if (user.userId() == id)
                names.append(user.userName());
        }
    }
    return names;
}

TEST(UserOrderTest, AdministratorsStatusesTheCurrentUserAndNamesDecideInThatOrder)
{
    struct Case
    {
        const char *what;
        QList<User> users;
        QStringList expected;
    };
    // In the first case the two administrators lead, then come the active members with the current
    // user Bob before Carl, and the suspended Dave is last. "Zoe" stands before "adam" because
    // capitals sort before small letters. The second case shows that the administrator flag
    // outweighs the status, the third that being the current user does not: "zed" is suspended and
    // stays behind the active "ann".
    const Case cases[] = {
        {"the documented example",
         {makeUser(MyId, QStringLiteral("Bob")), makeUser(2, QStringLiteral("Zoe"), UserStatus::Active, true),
          makeUser(3, QStringLiteral("adam"), UserStatus::Active, true), makeUser(4, QStringLiteral("Dave"), UserStatus::Suspended),
          makeUser(5, QStringLiteral("Carl"))},
         {QStringLiteral("Zoe"), QStringLiteral("adam"), QStringLiteral("Bob"), QStringLiteral("Carl"), QStringLiteral("Dave")}},
        {"a suspended administrator before an active member; deletion after suspension",
         {makeUser(2, QStringLiteral("gone"), UserStatus::DeletionInProgress), makeUser(3, QStringLiteral("away"), UserStatus::Suspended),
          makeUser(4, QStringLiteral("boss"), UserStatus::Suspended, true), makeUser(5, QStringLiteral("amy"))},
         {QStringLiteral("boss"), QStringLiteral("amy"), QStringLiteral("away"), QStringLiteral("gone")}},
        {"the current user leads only his own group",
         {makeUser(MyId, QStringLiteral("zed"), UserStatus::Suspended), makeUser(2, QStringLiteral("ann")),
          makeUser(3, QStringLiteral("bea"), UserStatus::Suspended)},
         {QStringLiteral("ann"), QStringLiteral("zed"), QStringLiteral("bea")}},
    };
    for (const Case &c : cases) {
        // Any input order gives the same result.
        QList<User> shuffled = c.users;
        // A fixed seed makes a failing order come up again on the next run. Each round shuffles
        // the outcome of the round before.
        std::mt19937 random(7);
        for (int round = 0; round < 5; ++round) {
            std::shuffle(shuffled.begin(), shuffled.end(), random);
            EXPECT_EQ(namesOf(SortUsersTask::sortedUserIds(shuffled, MyId, QString()), c.users), c.expected) << c.what;
        }
    }
}

// std::sort has undefined behaviour with a comparator that breaks these rules. The current user is
// the risky case: a rule that puts him first without looking at the other side would place him
// before himself.
TEST(UserOrderTest, TheComparatorIsAStrictWeakOrderingAlsoForTheCurrentUser)
{
    const UserComparator less(MyId);
    // Two users share the name "me", so that only the current-user rule can separate them; the
    // other two differ from them by administrator flag and by status.
    const QList<User> users = {makeUser(MyId, QStringLiteral("me")), makeUser(2, QStringLiteral("me")),
                               makeUser(3, QStringLiteral("x"), UserStatus::Active, true),
                               makeUser(4, QStringLiteral("y"), UserStatus::Suspended)};
    for (const User &a : users) {
        EXPECT_FALSE(less(a, a)) << a.userName().toStdString() << " before itself";
        for (const User &b : users) {
            // Of two users at most one may come before the other; the innermost loop then checks
            // that the order carries over from a to b to c.
            EXPECT_FALSE(less(a, b) && less(b, a)) << a.userId() << " and " << b.userId();
            for (const User &c : users) {
                if (less(a, b) && less(b, c))
                    EXPECT_TRUE(less(a, c));
            }
        }
    }
}

TEST(UserOrderTest, APhraseGivesTheTenEarliestMatchesAndBlanksGiveNone)
{
    QList<User> users;
    // User 100 + i has i letters x before "ab", so the match starts at position i: at 0 for id
    // 100, at 24 for id 124. Of these 25 matches the ten with the lowest positions are expected,
    // ids 100 to 109. The phrase is in capitals to show that case does not matter.
    for (int i = 0; i < 25; ++i)
        users.append(makeUser(100 + i, QString(i, QLatin1Char('x')) + QStringLiteral("ab")));
    users.append(makeUser(200, QStringLiteral("none")));
    const QList<qint64> found = SortUsersTask::sortedUserIds(users, MyId, QStringLiteral("AB"));
    QList<qint64> expected;
    for (int i = 0; i < 10; ++i)
        expected.append(100 + i);
    EXPECT_EQ(found, expected);
    // Blanks alone are a phrase that finds nobody, unlike the empty phrase in the first order
    // test, which lists everyone.
    EXPECT_TRUE(SortUsersTask::sortedUserIds(users, MyId, QStringLiteral("   ")).isEmpty());
}

// An offline profile whose local data holds the users the test makes.
class ManageUsersTest : public testkit::ConfigFixture
{
protected:
    // The base comes first because the profile is built from config(). "me" is stored as an
    // administrator and counts in each list, so addUsers(30) leads to 31 ids.
    void SetUp() override
    {
        ConfigFixture::SetUp();
        me = std::make_unique<testkit::ViewClientProfile>(HostPort(QStringLiteral("127.0.0.1"), 1), QStringLiteral("me"), config());
        engine()->userEngine()->createUser(makeUser(MyId, QStringLiteral("me"), UserStatus::Active, true));
    }

    // The reverse of SetUp: the profile goes before the base tears down the configuration it was
    // built with.
    void TearDown() override
    {
        me.reset();
        ConfigFixture::TearDown();
    }

    Engine *engine() const { return me->engine(); }
    ViewContext *context() const { return me->viewContext(); }

    // The number is padded to five digits, so id 1000 becomes "user01000" and the names sort in
    // the same order as the ids. Starting at 1000 keeps clear of MyId.
    void addUsers(int count, qint64 firstId = 1000)
    {
        for (int i = 0; i < count; ++i)
            engine()->userEngine()->createUser(makeUser(firstId + i, QStringLiteral("user%1").arg(firstId + i, 5, 10, QLatin1Char('0'))));
    }

    static bool waitFor(const std::function<bool()> &condition) { return testkit::waitUntil(condition, 20000); }

    std::unique_ptr<testkit::ViewClientProfile> me;
};

TEST_F(ManageUsersTest, TheSorterTakesOnlyTheLatestPhraseAndFollowsNewUsers)
{
    addUsers(30);
    AsyncUserSorter sorter(context(), nullptr);
    ASSERT_TRUE(waitFor([&] { return sorter.userIds().size() == 31; }));
    EXPECT_EQ(sorter.userIds().first(), MyId) << "the administrator leads";

    QSignalSpy changed(&sorter, &AsyncUserSorter::changed);
    // The second phrase follows before the first can have been answered. Either would give ten
    // ids, but "user" would give 1000 to 1009 and "user0101" gives 1010 to 1019, so the ids tell
    // which phrase won.
    sorter.setSearchPhrase(QStringLiteral("user"));
    sorter.setSearchPhrase(QStringLiteral("user0101"));
    ASSERT_TRUE(waitFor([&] { return sorter.userIds() == QList<qint64>{1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019}; }))
        << sorter.userIds().size();
    // Leaves time for a late answer to "user" to arrive; if the sorter accepted it, the checks
    // below would see the wrong list.
    testkit::processEventsFor(200);
    EXPECT_EQ(sorter.searchPhrase(), QStringLiteral("user0101"));
    EXPECT_EQ(sorter.userIds().size(), 10);

    // A late result of an older task is dropped.
    const QList<qint64> current = sorter.userIds();
    // No running sort has a negative number, so this stands for an answer that is no longer
    // wanted.
    sorter.onSortUsersTaskDone(-5, {1, 2, 3});
    EXPECT_EQ(sorter.userIds(), current);

    // The same list again announces nothing.
    const int before = changed.count();
    // The trailing blank does not change what is found. That no signal comes cannot be waited for
    // as a condition, hence the fixed time before the count is compared.
    sorter.setSearchPhrase(QStringLiteral("user0101 "));
    testkit::processEventsFor(300);
    EXPECT_EQ(changed.count(), before);

    sorter.setSearchPhrase(QStringLiteral("  "));
    ASSERT_TRUE(waitFor([&] { return sorter.userIds().isEmpty(); }));

    sorter.setSearchPhrase(QString());
    ASSERT_TRUE(waitFor([&] { return sorter.userIds().size() == 31; }));
    // Nothing is called on the sorter here: it has to notice the new user in the engine and sort
    // again by itself.
    engine()->userEngine()->createUser(makeUser(5000, QStringLiteral("newcomer")));
    EXPECT_TRUE(waitFor([&] { return sorter.userIds().contains(5000); }));
}

TEST_F(ManageUsersTest, TheGridFollowsTheWidthRebuildsOnlyOnChangeAndBuildsOnlyVisibleRows)
{
    addUsers(499);
    UserTableWidget table(context(), nullptr);
    // The column width is converted for the screen in use, and the widths below are multiples of
    // it, so the expected column counts hold at any scaling.
    const int column = DpiInfo(&table).dipToLogicalX(UserTableWidget::ColumnWidthInDip);
    table.resize(column / 2, 600);
    table.show();
    ASSERT_TRUE(waitFor([&] { return table.sorter()->userIds().size() == 500; }));
    // At half a column's width the table still shows one column, so 500 users make 500 rows. The
    // rows follow the sorter's list, which is why they get a wait of their own.
    ASSERT_TRUE(waitFor([&] { return table.pileWidget()->itemCount() == 500; }));

    struct Width
    {
        int width;
        int columns;
    };
    // Only whole columns count, at least one and at most ten: 2.5 widths give 2, 15 give 10. The
    // entry for three columns has to stay last, because the row checks after the loop rely on it.
    const Width widths[] = {{column / 2, 1}, {column * 2 + column / 2, 2}, {column * 15, 10}, {column * 3, 3}};
    for (const Width &w : widths) {
        table.resize(w.width, 600);
        EXPECT_EQ(table.numberOfColumns(), w.columns) << w.width;
    }
    // 500 users in 3 columns: 167 rows, the last holding 2.
    const QList<QList<qint64>> rows = table.rowsOfUserIds();
    ASSERT_EQ(rows.size(), 167);
    EXPECT_EQ(rows.last().size(), 2);
    // The pile holds one item for each row, not one for each user.
    EXPECT_EQ(table.pileWidget()->itemCount(), 167);

    // Of the three resizes only the second changes the column count: 3.5 widths still give 3, 20
    // give 10, and 30 give 10 again. So the counter may rise by exactly one, even though the
    // height changes too.
    const int refreshes = table.refreshCount();
    table.resize(column * 3 + column / 2, 640);
    table.resize(column * 20, 600);
    table.resize(column * 30, 600); // still 10
    EXPECT_EQ(table.refreshCount(), refreshes + 1);

    // Only the rows in the viewport have tiles.
    testkit::processEventsFor(100);
    // Ten columns make 50 rows for the 500 users. Fewer than 200 tiles means that fewer than 20
    // full rows were built.
    const int tiles = table.pileWidget()->viewport()->findChildren<UserTableItemWidget *>().size();
    EXPECT_GT(tiles, 0);
    EXPECT_LT(tiles, 200) << "of 500 users";

    // Values set directly are held to the same range as those derived from the width, so 0 becomes
    // 1 and 11 becomes 10.
    table.setNumberOfColumns(0);
    EXPECT_EQ(table.numberOfColumns(), 1);
    table.setNumberOfColumns(11);
    EXPECT_EQ(table.numberOfColumns(), 10);
}

TEST_F(ManageUsersTest, TheWindowSearchesAndTheActionIsSharedAndForAdministrators)
{
    addUsers(23);
    QAction *action = UserActions::manageUsersAction(context());
    EXPECT_EQ(UserActions::manageUsersAction(context()), action);
    EXPECT_EQ(action->text(), QStringLiteral("Manage Users"));
    EXPECT_EQ(action->objectName(), QStringLiteral("user_actions_impl::ManageUsersAction"));

    EXPECT_TRUE(action->isVisible());
    // The change is made in the local user data alone; the action has to follow it in both
    // directions without being asked for again.
    engine()->userEngine()->updateUser(makeUser(MyId, QStringLiteral("me"), UserStatus::Active, false));
    EXPECT_TRUE(waitFor([&] { return !action->isVisible() && !action->isEnabled(); })) << "no longer an administrator";
    engine()->userEngine()->updateUser(makeUser(MyId, QStringLiteral("me"), UserStatus::Active, true));
    EXPECT_TRUE(waitFor([&] { return action->isVisible(); }));

    // One window per profile: a second popup raises the first.
    const ToolWidgetKey key(QStringLiteral("static void user_actions_impl::ManageUsersWidget"),
                            me->profile()->profileName());
    ManageUsersWidget::popup(context());
    ToolWidget *open = ToolWidget::find(key);
    ASSERT_NE(open, nullptr);
    ManageUsersWidget::popup(context());
    EXPECT_EQ(ToolWidget::find(key), open);
    // Removes the shared window; the rest of the test uses one of its own, whose size it controls.
    delete open;

    ManageUsersWidget window(context());
    // Room for five columns and a few pixels to spare, so that the table does not fall back to
    // four.
    window.resize(DpiInfo(&window).dipToLogicalX(UserTableWidget::ColumnWidthInDip) * 5 + 10, 800);
    window.show();
    UserTableWidget *table = window.table();
    // The 23 added users and "me" fill four rows of five and a last one of four.
    ASSERT_TRUE(waitFor([&] { return table->pileWidget()->itemCount() == 5; })) << "24 users in 5 columns";
    window.toolBar()->searchField()->setText(QStringLiteral("user01005"));
    ASSERT_TRUE(waitFor([&] { return table->rowsOfUserIds() == QList<QList<qint64>>{{1005}}; }));
    // The row list is known before the tiles are built, so events have to run before the tiles are
    // counted.
    testkit::processEventsFor(50);
    const auto tiles = table->pileWidget()->viewport()->findChildren<UserTableItemWidget *>();
    ASSERT_EQ(tiles.size(), 1);
    EXPECT_EQ(tiles.first()->userId(), 1005);
    // The single match takes a fifth of the viewport's width instead of stretching over the whole
    // row.
    EXPECT_EQ(tiles.first()->width(), table->pileWidget()->viewport()->width() / 5)
        << "a short row keeps the column width";
}

} // namespace
