/*
 * Drives the user picker in its two forms, the table widget and the menu with a list, and compares
 * what they show and announce with the users stored in an engine. Data runs from the engine
 * through the view model to the table or list; the tests push at one end, by storing users, typing
 * a phrase, clicking or setting a selection, and read ids, link states and signal counts at the
 * other. Helpers turn the laid-out items back into id lists, so expectations can be written as
 * plain ids. The server is shared by the suite, while the profile and its users are made anew for
 * each test. Checks on child widgets process events first, so that layout has taken place.
 */
#include "SelectUsersMenu.h"
#include "SelectUsersWidget.h"
#include "SearchEdit.h"
#include "impl/SelectUsersMenuImpl.h"
#include "impl/SelectUsersWidgetImpl.h"
#include "impl/UserCheckBox.h"
#include "impl/UserListWidget.h"
#include "impl/UserWidget.h"
#include "impl/UsersRowWidget.h"
#include "impl/UsersTableItems.h"
#include "impl/UsersTableWidget.h"
#include "impl/ViewModel.h"

#include "Engine.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/AllOrNoneSelector.h"
#include "widgets/label/MLabel.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/WidgetClick.h"

#include <QBoxLayout>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

using namespace select_users_widget_impl;

namespace {

// Alice's profile, never logged in, holding about thirty users stored straight into its
// SQLite-backed engine.
class SelectUsersTest : public testkit::ConfigFixture
{
protected:
    // GoogleTest runs this once before the first test of the suite, so the tests share one server
    // instead of starting one each.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // The base class goes first, because the profile made next takes config().
        ConfigFixture::SetUp();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        // The nicknames are picked for the tests below: "ann" occurs in both Joanna and ANNA, alex
        // and Alex differ only in letter case, and apple and Zebra would swap places if capitals
        // sorted first. The loop adds 24 users without a nickname, ids 200 to 223, to fill several
        // rows.
        addUser(100, QStringLiteral("joanna"), QStringLiteral("Joanna"));
        addUser(101, QStringLiteral("anna"), QStringLiteral("ANNA"));
        addUser(102, QStringLiteral("alex2"), QStringLiteral("alex"));
        addUser(103, QStringLiteral("alex1"), QStringLiteral("Alex"));
        addUser(104, QStringLiteral("zed"), QStringLiteral("Zebra"));
        addUser(105, QStringLiteral("ap"), QStringLiteral("apple"));
        for (qint64 id = 200; id < 224; ++id)
            addUser(id, QStringLiteral("member%1").arg(id));
    }

    void TearDown() override
    {
        // The order matters: the profile goes first, then the global pool is drained, so tasks it
        // left there have ended before the base class takes the configuration down.
        alice.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    Engine *engine() const { return alice->engine(); }
    ViewContext *context() const { return alice->viewContext(); }

    // Without a nickname the user is shown by the user name, which is how the phrase "seven" finds
    // seven300 further down.
    void addUser(qint64 id, const QString &name, const QString &nickname = QString())
    {
        UserProperties properties;
        properties.setNickname(nickname);
        engine()->userEngine()->createUser(
            User(id, name, QStringLiteral("hash"), UserStatus::Active, false, properties, 1000, 1000));
    }

    // Only the nickname is replaced; the other properties and fields are copied from the stored
    // user. The modification time rises by one millisecond, so even a call with the same nickname
    // hands the engine a newer record.
    void rename(qint64 id, const QString &nickname)
    {
        const User old = engine()->userEngine()->findUserByUserId(id);
        UserProperties properties = old.properties();
        properties.setNickname(nickname);
        engine()->userEngine()->updateUser(User(id, old.userName(), old.passwordHash(), old.status(), old.isAdmin(),
                                                properties, old.createdUtcMillis(), old.lastModifiedUtcMillis() + 1));
    }

    // The widget has no parent, so the returned pointer is its sole owner. The default height of
    // 2000 pixels leaves room for all rows of the fixture's users, and the short run of the event
    // loop lets the layout settle before a test looks at it.
    std::unique_ptr<SelectUsersWidgetImpl> makeWidget(int widthInPixels = 800, int height = 2000)
    {
        auto widget = std::unique_ptr<SelectUsersWidgetImpl>(
            static_cast<SelectUsersWidgetImpl *>(SelectUsersWidget::createImpl(context(), nullptr)));
        widget->resize(widthInPixels, height);
        widget->show();
        testkit::processEventsFor(5);
        return widget;
    }

    // The ids of the table's rows, in order; -1 stands for the custom row.
    static QList<QList<qint64>> rows(UsersTableWidget *table)
    {
        // The cast to the custom item comes first because the static cast after it is valid only
        // for a row item. Of a row's ids just the first count entries are taken, so a short last
        // row yields a shorter list.
        QList<QList<qint64>> result;
        for (PileWidgetItem *item : table->items()) {
            if (dynamic_cast<UsersTableCustomItem *>(item)) {
                result.append(QList<qint64>{-1});
                continue;
            }
            const RowUserIdsList &row = static_cast<UsersTableRowItem *>(item)->row();
            result.append(QList<qint64>(row.ids.cbegin(), row.ids.cbegin() + row.count));
        }
        return result;
    }

    // Joins the rows in reading order, left to right and top to bottom. A custom row in view
    // contributes its -1.
    static QList<qint64> flat(UsersTableWidget *table)
    {
        QList<qint64> ids;
        for (const QList<qint64> &row : rows(table))
            ids += row;
        return ids;
    }

    // The list holds one user per item, so unlike the table it needs no flattening.
    static QList<qint64> listed(UserListWidget *list)
    {
        QList<qint64> ids;
        for (PileWidgetItem *item : list->items())
            ids.append(static_cast<UserListWidgetItem *>(item)->userId());
        return ids;
    }

    // Static because the suite functions run without a fixture object. Each test drops its profile
    // in TearDown, so no profile outlives the server it was made with.
    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
};

testkit::ServerFixture *SelectUsersTest::s_server = nullptr;

TEST_F(SelectUsersTest, OffersEveryUserByDisplayNameWithEqualNamesByAscendingId)
{
    auto widget = makeWidget();
    const QList<qint64> &ids = widget->viewModel()->userIds();
    // The profile's own user is offered too.
    EXPECT_EQ(ids.size(), engine()->userEngine()->allUsers().size());
    // "alex" (102) and "Alex" (103) compare equal.
    const int lowerId = ids.indexOf(102);
    // indexOf gives -1 for a missing id. Without this stop, a missing 102 together with 103 at
    // index 0 would satisfy the next check, since -1 + 1 is 0.
    ASSERT_GE(lowerId, 0);
    EXPECT_EQ(ids.indexOf(103), lowerId + 1) << "equal names, ascending ids";
    EXPECT_LT(ids.indexOf(105), ids.indexOf(104)) << "apple before Zebra, letter case ignored";
    EXPECT_GT(ids.indexOf(101), ids.indexOf(103)) << "ANNA after Alex";
    EXPECT_EQ(ids.first(), 102);

    // A new name re-sorts; a change that keeps the name does not announce anything.
    QSignalSpy idsChanged(widget->viewModel(), &ViewModel::userIdsChanged);
    // Takes 105 from "apple", near the front, to the very end, behind Zebra.
    rename(105, QStringLiteral("zz top"));
    EXPECT_EQ(idsChanged.count(), 1);
    EXPECT_EQ(widget->viewModel()->userIds().last(), 105);
    rename(105, QStringLiteral("zz top"));
    EXPECT_EQ(idsChanged.count(), 1);
}

TEST_F(SelectUsersTest, SearchMatchesSubstringsOfTheNameLetterCaseIgnored)
{
    auto widget = makeWidget();
    struct Case
    {
        QString phrase;
        QList<qint64> expected;
    };
    // Matches keep the display-name order, hence ANNA (101) before Joanna (100). The space in "
    // alex" is part of the phrase and is not trimmed, so it finds nobody.
    const QList<Case> cases{
        {QStringLiteral("ann"), {101, 100}},
        {QStringLiteral("ALEX"), {102, 103}},
        {QStringLiteral(" alex"), {}},
        {QStringLiteral("nobody"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phrase.toStdString());
        widget->searchEdit()->setText(c.phrase);
        EXPECT_EQ(flat(widget->usersTable()), c.expected);
    }
    widget->searchEdit()->clear();
    EXPECT_EQ(flat(widget->usersTable()), widget->viewModel()->userIds());

    // Labels in view highlight the phrase; a new phrase reaches them.
    widget->searchEdit()->setText(QStringLiteral("ann"));
    testkit::processEventsFor(5);
    const QList<UserCheckBox *> boxes = widget->usersTable()->viewport()->findChildren<UserCheckBox *>();
    ASSERT_EQ(boxes.size(), 2);
    // The name is drawn by a separate label, reached as the buddy of the box. The first box
    // belongs to 101, the first of the two matches.
    auto *label = qobject_cast<MLabel *>(boxes.first()->buddy());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("ANNA"));
    EXPECT_FALSE(label->textHighlights().isEmpty());
}

TEST_F(SelectUsersTest, ColumnsFollowTheWidthAndShortRowsAreFilledWithStretches)
{
    auto widget = makeWidget();
    UsersTableWidget *table = widget->usersTable();
    struct Case
    {
        int width;
        int columns;
    };
    // The cases fit one column per full 160 pixels, held between 1 and 10: 159 still gives 1, 320
    // gives 2, 800 gives 5, and 2000 gives 10 although 12 would fit.
    for (const Case &c : {Case{150, 1}, Case{159, 1}, Case{160, 1}, Case{320, 2}, Case{800, 5}, Case{1700, 10},
                          Case{2000, 10}}) {
        EXPECT_EQ(table->columnCountForWidth(c.width), c.columns) << c.width;
    }

    // Seven matching users in five columns: a row of five, then two boxes and three stretches.
    for (qint64 id = 300; id < 307; ++id)
        addUser(id, QStringLiteral("seven%1").arg(id));
    widget->searchEdit()->setText(QStringLiteral("seven"));
    // Columns depend on the viewport, which is narrower than the table by its frame and any scroll
    // bar. That difference is added to the width, with 20 pixels to spare, which stays well below
    // the 160 needed for a sixth column.
    widget->resize(800 + 20 + table->width() - table->viewport()->width(), 2000);
    testkit::processEventsFor(5);
    ASSERT_EQ(table->columnCount(), 5);
    const QList<QList<qint64>> found = rows(table);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.at(0).size(), 5);
    EXPECT_EQ(found.at(1), (QList<qint64>{305, 306}));
    auto *shortRow = qobject_cast<UsersRowWidget *>(table->items().at(1)->widget());
    ASSERT_NE(shortRow, nullptr);
    QLayout *layout = shortRow->layout();
    // Two boxes and three spacers make five cells, the same number as in the full row above, so
    // the boxes line up with its columns.
    ASSERT_EQ(layout->count(), 5);
    EXPECT_NE(layout->itemAt(1)->widget(), nullptr);
    for (int i = 2; i < 5; ++i)
        EXPECT_NE(layout->itemAt(i)->spacerItem(), nullptr) << i;

    // A narrower table with fewer columns is rebuilt.
    widget->resize(400, 2000);
    testkit::processEventsFor(5);
    // Compared with the function instead of a fixed number, since the viewport's width depends on
    // the style's frame and scroll bar. At 400 pixels at most two columns fit, so seven users are
    // enough to fill the first row.
    EXPECT_EQ(table->columnCount(), table->columnCountForWidth(table->viewport()->width()));
    EXPECT_EQ(rows(table).first().size(), table->columnCount());
}

TEST_F(SelectUsersTest, RowWidgetsExistOnlyForRowsInView)
{
    auto widget = makeWidget(200, 200);
    UsersTableWidget *table = widget->usersTable();
    // A precondition: the table must have clearly more rows of 32 pixels than fit in view, or a
    // table that made a widget for every row would pass too.
    ASSERT_GT(table->itemCount(), table->viewport()->height() / 32 + 4);
    const int rowsInView = table->viewport()->findChildren<UsersRowWidget *>().size();
    EXPECT_GT(rowsInView, 0);
    // The division counts full rows; the 2 allows for a row cut off at the top and another at the
    // bottom. A viewport of 170 pixels gives 5 + 2 = 7.
    EXPECT_LE(rowsInView, table->viewport()->height() / 32 + 2);
    table->setVerticalOffset(table->maxVerticalOffset());
    testkit::processEventsFor(5);
    // At another offset one more row may be partly in view. The next two checks show that the last
    // row has gained a widget and the first has lost its own.
    EXPECT_LE(table->viewport()->findChildren<UsersRowWidget *>().size(), rowsInView + 1);
    EXPECT_NE(table->items().last()->widget(), nullptr);
    EXPECT_EQ(table->items().first()->widget(), nullptr);
}

TEST_F(SelectUsersTest, SelectionIsAnnouncedOncePerRealChange)
{
    auto widget = makeWidget();
    QSignalSpy changed(widget.get(), &SelectUsersWidget::selectedUsersIdsChanged);

    widget->setSelectedUserIds(FlatSet<qint64>{999, 998});
    EXPECT_EQ(changed.count(), 0) << "nothing offered among them, nothing selected before";
    // The id 999 is not offered, so it is dropped before the comparison and the signal carries 100
    // and 104 alone.
    widget->setSelectedUserIds(FlatSet<qint64>{100, 104, 999});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).value<FlatSet<qint64>>(), (FlatSet<qint64>{100, 104}));
    // A set has no order, so the same two ids the other way round are no change.
    widget->setSelectedUserIds(FlatSet<qint64>{104, 100});
    EXPECT_EQ(changed.count(), 1);

    // A click on a box selects; its neighbours follow the model without echoing.
    widget->searchEdit()->setText(QStringLiteral("apple"));
    testkit::processEventsFor(5);
    const QList<UserCheckBox *> boxes = widget->usersTable()->viewport()->findChildren<UserCheckBox *>();
    ASSERT_EQ(boxes.size(), 1);
    // The phrase leaves just the box of 105 in the table. The click adds to the selection instead
    // of replacing it, so the hidden users 100 and 104 stay selected.
    testkit::leftClick(boxes.first());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(widget->selectedUserIds(), (FlatSet<qint64>{100, 104, 105}));
    // Taking 105 out from outside must uncheck its box. If the box reported that as a toggle of
    // its own, the count would go past 3.
    widget->setSelectedUserIds(FlatSet<qint64>{100});
    EXPECT_EQ(changed.count(), 3);
    EXPECT_FALSE(boxes.first()->isChecked());

    // Deleting a selected user drops it and announces the new selection once.
    engine()->userEngine()->deleteUserByUserId(100);
    ASSERT_EQ(changed.count(), 4);
    EXPECT_TRUE(widget->selectedUserIds().isEmpty());
    EXPECT_FALSE(widget->viewModel()->userIds().contains(100));
    // User 104 left the selection when it was set to 100 alone, so its deletion shortens the
    // offered list without a selection signal.
    engine()->userEngine()->deleteUserByUserId(104);
    EXPECT_EQ(changed.count(), 4) << "an unselected user's deletion leaves the selection";
}

TEST_F(SelectUsersTest, AllSelectsUsersHiddenBySearchAndNoneClearsEverything)
{
    auto widget = makeWidget();
    AllOrNoneSelector *links = widget->allOrNoneSelector();
    EXPECT_TRUE(links->allLabel()->isEnabled());
    EXPECT_FALSE(links->noneLabel()->isEnabled());

    widget->searchEdit()->setText(QStringLiteral("ann"));
    // Emitting the link's signal stands in for a click. The phrase shows two users, yet all
    // offered users must end up selected, because the links work on the offered list and not on
    // the matches.
    emit links->allClicked();
    EXPECT_EQ(widget->selectedUserIds(), FlatSet<qint64>(widget->viewModel()->userIds()));
    EXPECT_FALSE(links->allLabel()->isEnabled());
    EXPECT_TRUE(links->noneLabel()->isEnabled());
    emit links->noneClicked();
    EXPECT_TRUE(widget->selectedUserIds().isEmpty());
    EXPECT_FALSE(links->noneLabel()->isEnabled());
}

TEST_F(SelectUsersTest, CustomCheckBoxLeadsTheTableAndTakesPartInAllAndNone)
{
    auto widget = makeWidget();
    auto *box = new MCheckBox(QStringLiteral("Unassigned"), nullptr);
    QSignalSpy changed(widget.get(), &SelectUsersWidget::selectedUsersIdsChanged);
    // The box is made without a parent and handed over; with its row in view it becomes a child of
    // the table's viewport.
    widget->setCustomCheckbox(box);
    UsersTableWidget *table = widget->usersTable();
    ASSERT_EQ(rows(table).first(), QList<qint64>{-1});
    EXPECT_EQ(box->parentWidget(), table->viewport());

    struct Case
    {
        QString phrase;
        bool customRow;
    };
    // The phrase is matched against the text of the box just as against a user name: "Unassigned"
    // contains "assig" but not "ann", and an empty phrase matches anything.
    for (const Case &c : {Case{QStringLiteral("assig"), true}, Case{QStringLiteral("ann"), false},
                          Case{QString(), true}}) {
        widget->searchEdit()->setText(c.phrase);
        EXPECT_EQ(!rows(table).isEmpty() && rows(table).first() == QList<qint64>{-1}, c.customRow)
            << c.phrase.toStdString();
    }

    // Its own toggles are not selection changes, but they steer the links.
    AllOrNoneSelector *links = widget->allOrNoneSelector();
    widget->setSelectedUserIds(FlatSet<qint64>(widget->viewModel()->userIds()));
    EXPECT_TRUE(links->allLabel()->isEnabled()) << "everything selected but the box";
    // The selection set above was announced already, so the count is taken here as a baseline that
    // the toggle of the box must leave as it is.
    const int announced = changed.count();
    box->setChecked(true);
    EXPECT_EQ(changed.count(), announced);
    EXPECT_FALSE(links->allLabel()->isEnabled());
    emit links->noneClicked();
    EXPECT_FALSE(box->isChecked());
    emit links->allClicked();
    EXPECT_TRUE(box->isChecked());

    // Removing it takes its row out at once and leaves the others.
    const QList<QList<qint64>> before = rows(table);
    // A QPointer turns null when its object is destroyed. As no events are processed before the
    // check, it proves that the box is deleted within the call; the raw pointer must not be used
    // after it.
    QPointer<MCheckBox> guard(box);
    widget->setCustomCheckbox(nullptr);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(rows(table), before.mid(1));
}

TEST_F(SelectUsersTest, WithNoUsersOfferedTheCustomBoxAloneDecidesTheLinks)
{
    auto widget = makeWidget();
    // A copy on purpose: userIds() returns a reference to the view model's list, which shrinks
    // with each deletion in the loop.
    const QList<qint64> everybody = widget->viewModel()->userIds();
    for (const qint64 id : everybody)
        engine()->userEngine()->deleteUserByUserId(id);
    ASSERT_TRUE(widget->viewModel()->userIds().isEmpty());
    AllOrNoneSelector *links = widget->allOrNoneSelector();
    EXPECT_FALSE(links->allLabel()->isEnabled());
    EXPECT_EQ(widget->usersTable()->sizeHint().height(), 0);

    auto *box = new MCheckBox(QStringLiteral("Unassigned"), nullptr);
    widget->setCustomCheckbox(box);
    // With no users the state of the box is all there is to go by: unchecked leaves only All
    // enabled, checked leaves only None.
    EXPECT_TRUE(links->allLabel()->isEnabled());
    EXPECT_FALSE(links->noneLabel()->isEnabled());
    box->setChecked(true);
    EXPECT_FALSE(links->allLabel()->isEnabled());
    EXPECT_TRUE(links->noneLabel()->isEnabled());
}

TEST_F(SelectUsersTest, TableSizeHintCountsEveryOfferedUserWithinBounds)
{
    auto widget = makeWidget();
    UsersTableWidget *table = widget->usersTable();
    const int offered = int(widget->viewModel()->userIds().size());
    // Adding 4 before dividing by 5 rounds up, as 800 pixels hold five columns. Between 26 and 30
    // offered users give 6 rows, so the height is 6 × 32 = 192.
    const int rows = (offered + 4) / 5;
    ASSERT_EQ(rows, 6);
    EXPECT_EQ(table->sizeHint(), QSize(800, 32 * rows));
    widget->searchEdit()->setText(QStringLiteral("ann"));
    EXPECT_EQ(table->sizeHint().height(), 32 * rows) << "matching or not";
    // The custom row adds one to the height whether users match or not: 7 × 32 = 224. The minimum
    // stays at two columns by five rows.
    widget->setCustomCheckbox(new MCheckBox(QStringLiteral("ann's"), nullptr));
    EXPECT_EQ(table->sizeHint().height(), 32 * (rows + 1));
    EXPECT_EQ(table->minimumSizeHint(), QSize(320, 32 * 5));

    // A long list is bounded, so that it scrolls instead of making every row a widget.
    for (qint64 id = 1000; id < 1100; ++id)
        addUser(id, QStringLiteral("many%1").arg(id));
    // The hundred new users bring the total to between 126 and 130, which would take 26 rows and
    // the custom one; the hint stops at 15 rows, 480 pixels.
    EXPECT_EQ(table->sizeHint().height(), 15 * 32);
    EXPECT_EQ(table->minimumSizeHint().height(), 5 * 32);
}

TEST_F(SelectUsersTest, AnUnknownUserIsLoggedAndLeftOut)
{
    auto widget = makeWidget();
    // The offered list still holds a user the engine no longer finds until it tells.
    QObject::disconnect(engine(), nullptr, widget->viewModel(), nullptr);
    engine()->userEngine()->deleteUserByUserId(101);
    testkit::LogCapture log;
    widget->usersTable()->refresh();
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Failed to fetch SelectUsersWidgetNeeds::UserInfo for userId = 101")));
    EXPECT_FALSE(flat(widget->usersTable()).contains(101));
}

TEST_F(SelectUsersTest, MenuRowsToggleTheirUserAndAnEmptyListIsSmall)
{
    auto *menu = static_cast<SelectUsersMenuImpl *>(SelectUsersMenu::createImpl(context(), alice->mainWidget()));
    // The menu is deleted at the end of the test body, before TearDown drops the profile whose
    // context it uses. A Qt parent would not delete it again, since a destroyed child leaves its
    // parent's list.
    std::unique_ptr<SelectUsersMenuImpl> owner(menu);
    QSignalSpy changed(menu, &SelectUsersMenu::selectedUserIdsChanged);
    UserListWidget *list = menu->userList();
    EXPECT_EQ(listed(list), menu->viewModel()->userIds());

    menu->searchEdit()->setText(QStringLiteral("ann"));
    EXPECT_EQ(listed(list), (QList<qint64>{101, 100}));
    // Two matches at 40 pixels each, plus the margins around the viewport and the contents.
    EXPECT_EQ(list->sizeHint().height(), 2 * 40 + list->viewportMargins().top() + list->viewportMargins().bottom() +
                                             list->contentsMargins().top() + list->contentsMargins().bottom());

    // A row as the list makes it in view.
    auto row = std::make_unique<UserWidget>(menu->viewModel(), 100, nullptr);
    row->resize(300, 40);
    row->show();
    testkit::leftClick(row.get());
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).value<FlatSet<qint64>>(), FlatSet<qint64>{100});
    testkit::leftClick(row.get());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_TRUE(changed.last().at(0).value<FlatSet<qint64>>().isEmpty());

    menu->searchEdit()->setText(QStringLiteral("nobody at all"));
    EXPECT_EQ(list->itemCount(), 0);
    // With no rows the hint is a small fixed size instead of a height of nothing but margins.
    EXPECT_EQ(list->sizeHint(), QSize(64, 32));
    EXPECT_EQ(menu->maximumHeight(), 500);
}

} // namespace
