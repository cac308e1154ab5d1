/*
 * Exercises the table widget, the public rooms menu and the filter dialog against a client engine
 * filled with a fixed set of rooms. Each test gets a fresh profile from SetUp(), while the server
 * is shared by the suite. The tests drive the widgets through setters, search text and clicks, and
 * read back view models, pile items and signal counts. Expected orders and row counts follow from
 * the times and names in SetUp(), so changing a room there can shift results in several tests. Row
 * widgets appear only after events have run, hence the short waits.
 */
#include "SelectPublicRoomsMenu.h"
#include "SelectRoomsDialog.h"
#include "SelectRoomsWidget.h"
#include "impl/RoomCheckBox.h"
#include "impl/RoomListWidget.h"
#include "impl/RoomPileItems.h"
#include "impl/RoomWidget.h"
#include "impl/RoomsRowWidget.h"
#include "SearchEdit.h"
#include "impl/SelectPublicRoomsMenuImpl.h"
#include "impl/SelectRoomsTableWidget.h"
#include "impl/SelectRoomsWidgetImpl.h"
#include "impl/ViewModel.h"

#include "Engine.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "User.h"
#include "UserEngine.h"
#include "UserToRoomRelationSet.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "widgets/button/MButton.h"
#include "widgets/label/AllOrNoneSelector.h"
#include "widgets/label/MLabel.h"
#include "widgets/pile/PileWidget.h"
#include "application_config/Profile.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"
#include "testkit/WidgetClick.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

using namespace select_rooms_widget_impl;

namespace {

constexpr qint64 Hour = 3600 * 1000;

// Alice's profile, never logged in, holding about thirty rooms and a few messages stored
// straight into its SQLite-backed engine.
class SelectRoomsTest : public testkit::ConfigFixture
{
protected:
    // GoogleTest runs this once for the suite, so the tests share one server; TearDownTestSuite()
    // deletes it.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        for (qint64 id : {1, 2})
            engine()->userEngine()->createUser(User(id, QStringLiteral("member%1").arg(id), QStringLiteral("hash"),
                                                    UserStatus::Active, false, UserProperties(), 1, 1));
        // Sorted by last message time, these rooms and the ones below come out as 12, 13, 14, 15,
        // 51, 50, 11, 10 and then the teams.
        addPublic(10, QStringLiteral("Zebra"), 1 * Hour);
        addPublic(11, QStringLiteral("apple"), 2 * Hour);
        addPublic(12, QStringLiteral("Noon"), 12 * Hour);
        addPublic(13, QStringLiteral("Early"), 10 * Hour);
        // Raises room 13 from 10 h to 11 h, still behind room 12 at 12 h.
        message(900, 13, 11 * Hour);
        // Same name and same time, so that only the id can order these two under either sort.
        addPublic(14, QStringLiteral("Twin"), 5 * Hour);
        addPublic(15, QStringLiteral("Twin"), 5 * Hour);
        // The 24 fillers make 30 public rooms in all and are older than every other room.
        for (qint64 id = 20; id < 44; ++id)
            addPublic(id, QStringLiteral("Team %1").arg(id), Hour / 2);
        addPrivate(50, 3 * Hour);
        addPrivate(51, 4 * Hour);
    }

    void TearDown() override
    {
        // The profile goes first; tasks left in the global thread pool are then waited for, before
        // the base fixture tears down what it set up.
        alice.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    Engine *engine() const { return alice->engine(); }
    ViewContext *context() const { return alice->viewContext(); }

    void addPublic(qint64 id, const QString &name, qint64 created)
    {
        engine()->roomEngine()->createRoom(Room(id, RoomType::Public, name, RoomProperties(), created, created),
                                           members(id, {1}));
    }

    void addPrivate(qint64 id, qint64 created)
    {
        engine()->roomEngine()->createRoom(
            Room(id, RoomType::Private, QStringLiteral("chat%1").arg(id), RoomProperties(), created, created),
            members(id, {1, 2}));
    }

    static UserToRoomRelationSet members(qint64 roomId, std::initializer_list<qint64> userIds)
    {
        QList<UserToRoomRelation> relations;
        for (const qint64 userId : userIds)
            relations.append(UserToRoomRelation(userId, roomId, UserToRoomRelationProperties()));
        return UserToRoomRelationSet(relations);
    }

    // A parent other than -1 makes the message a comment, which doesn't count for the sort order.
    void message(qint64 id, qint64 roomId, qint64 created, qint64 parent = -1)
    {
        engine()->textMessageEngine()->createTextMessage(TextMessage(id, 1, roomId, parent, TextMessageType::Regular,
                                                                     TextMarkupType::TextPlain, QStringLiteral("hi"),
                                                                     TextMessageProperties(), created, created));
    }

    // The caller owns the widget, which has no parent. It must go before the profile whose context
    // it uses; as a local of the test body it does, since TearDown() runs later.
    std::unique_ptr<SelectRoomsWidgetImpl> makeWidget()
    {
        auto widget = std::unique_ptr<SelectRoomsWidgetImpl>(
            static_cast<SelectRoomsWidgetImpl *>(SelectRoomsWidget::createImpl(context(), nullptr)));
        // 800 pixels at 160 a column give the five columns the tests count on; events must run for
        // the resize to reach the table.
        widget->resize(800, 3000);
        widget->show();
        testkit::processEventsFor(5);
        return widget;
    }

    // The table as text: "Private", "Public", the room ids of each row, or "none".
    static QStringList table(SelectRoomsTableWidget *table)
    {
        QStringList rows;
        // Reads the items rather than their widgets, so rows the pile hasn't shown count as well.
        for (PileWidgetItem *item : table->pile()->items()) {
            if (auto *heading = dynamic_cast<RoomTypeLabelItem *>(item)) {
                rows.append(heading->roomType().name());
            } else if (auto *row = dynamic_cast<RoomsRowItem *>(item)) {
                QStringList ids;
                for (const qint64 id : row->roomIds())
                    ids.append(QString::number(id));
                rows.append(ids.join(QLatin1Char(' ')));
            } else if (dynamic_cast<NoRoomsFoundItem *>(item)) {
                rows.append(QStringLiteral("none"));
            }
        }
        return rows;
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
};

testkit::ServerFixture *SelectRoomsTest::s_server = nullptr;

TEST_F(SelectRoomsTest, TableGroupsRoomsUnderTheirTypeAndSaysWhenNothingMatches)
{
    auto widget = makeWidget();
    SelectRoomsTableWidget *rooms = widget->roomsTable();
    ASSERT_EQ(rooms->columnCount(), 5);
    QStringList rows = table(rooms);
    ASSERT_GE(rows.size(), 4);
    EXPECT_EQ(rows.at(0), QStringLiteral("Private"));
    EXPECT_EQ(rows.at(1), QStringLiteral("51 50")) << "newest first";
    EXPECT_EQ(rows.at(2), QStringLiteral("Public"));
    // Heading, one private row, heading, then 30 public rooms in rows of five: 34 / 5 = 6 by
    // integer division, 9 rows in all.
    EXPECT_EQ(rows.size(), 3 + (30 + 4) / 5);

    // Letter case is ignored: Team 20 to Team 29 match, ten rooms in two rows under one heading.
    widget->searchEdit()->setText(QStringLiteral("tEAm 2"));
    rows = table(rooms);
    EXPECT_EQ(rows.first(), QStringLiteral("Public")) << "a type without matches has no heading";
    EXPECT_EQ(rows.size(), 1 + 2);

    widget->searchEdit()->setText(QStringLiteral("no such room"));
    EXPECT_EQ(table(rooms), QStringList{QStringLiteral("none")});
    // The virtualised pile creates the item's widget once events have run, whereas the item list
    // is updated at once.
    testkit::processEventsFor(5);
    auto *label = qobject_cast<QLabel *>(rooms->pile()->itemAt(0)->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("No chat rooms found"));

    widget->searchEdit()->clear();
    // Excluding every offered room empties the list itself, so the table shows the same text with
    // no phrase set.
    widget->setRoomsExcludedFromSelection(FlatSet<qint64>(widget->viewModel()->roomIdsToSelect()));
    EXPECT_EQ(table(rooms), QStringList{QStringLiteral("none")});
}

TEST_F(SelectRoomsTest, SortOrdersFollowLastMessageTimeOrName)
{
    auto widget = makeWidget();
    ViewModel *model = widget->viewModel();
    // A reference into the view model, so it shows the new order after each change without another
    // call.
    const QList<qint64> &ids = model->roomIdsToSelect();
    // A room created at 12:00 without messages precedes one created at 10:00 whose last
    // message dates from 11:00; equal keys go by ascending id.
    EXPECT_LT(ids.indexOf(12), ids.indexOf(13));
    EXPECT_LT(ids.indexOf(13), ids.indexOf(51));
    EXPECT_EQ(ids.indexOf(15), ids.indexOf(14) + 1);
    EXPECT_EQ(ids.first(), 12);

    // Comments do not count; a new top-level message does once the rooms are recomputed.
    message(901, 10, 20 * Hour, 900);
    // Moves room 11 from 2 h to 13 h, past room 12 at 12 h.
    message(902, 11, 13 * Hour);
    // Storing a message doesn't re-sort the rooms by itself, so the refresh is asked for.
    model->refreshRoomIdsToSelect();
    EXPECT_EQ(ids.first(), 11);
    EXPECT_GT(ids.indexOf(10), ids.indexOf(12));

    // Started after the refresh above, so just the type change and the sort change are counted.
    QSignalSpy reordered(model, &ViewModel::roomIdsToSelectChanged);
    QSignalSpy selection(widget.get(), &SelectRoomsWidget::selectedRoomIdsChanged);
    widget->setRoomsSelected(FlatSet<qint64>{10, 11});
    // Rooms 10 and 11 are public, so dropping the private rooms doesn't touch the selection and
    // its count stays at 1.
    widget->setRoomTypes(FlatSet<RoomType>{RoomType(RoomType::Public)});
    widget->setRoomsSortOrder(SelectRoomsWidget::ByName);
    EXPECT_EQ(reordered.count(), 2);
    // "Zebra" before "apple": by UTF-16 code units, letter case counts.
    EXPECT_LT(ids.indexOf(10), ids.indexOf(11));
    EXPECT_LT(ids.indexOf(13), ids.indexOf(12));
    EXPECT_EQ(ids.indexOf(15), ids.indexOf(14) + 1);
    EXPECT_FALSE(ids.contains(50));
    EXPECT_EQ(selection.count(), 1) << "reordering leaves the selection";

    // Setting any of them again changes nothing.
    widget->setRoomsSortOrder(SelectRoomsWidget::ByName);
    widget->setRoomTypes(FlatSet<RoomType>{RoomType(RoomType::Public)});
    // The excluded set is empty from the start, so this equals what is stored.
    widget->setRoomsExcludedFromSelection(FlatSet<qint64>());
    EXPECT_EQ(reordered.count(), 2);
}

TEST_F(SelectRoomsTest, SelectionStaysAmongOfferedRoomsAndIsAnnouncedOnChange)
{
    auto widget = makeWidget();
    QSignalSpy changed(widget.get(), &SelectRoomsWidget::selectedRoomIdsChanged);
    // 999 isn't an offered room and is dropped without affecting the other two.
    widget->setRoomsSelected(FlatSet<qint64>{10, 12, 999});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(widget->selectedRoomIds(), (FlatSet<qint64>{10, 12}));
    // Four calls that change nothing: the same set in another order, a room already selected, one
    // not offered, and one not selected being deselected.
    widget->setRoomsSelected(FlatSet<qint64>{12, 10});
    widget->setRoomSelected(10, true);
    widget->setRoomSelected(999, true);
    widget->setRoomSelected(13, false);
    EXPECT_EQ(changed.count(), 1);
    widget->setRoomSelected(13, true);
    EXPECT_EQ(changed.count(), 2);

    // Excluding a selected room drops it from the selection.
    widget->setRoomsExcludedFromSelection(FlatSet<qint64>{12});
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(widget->selectedRoomIds(), (FlatSet<qint64>{10, 13}));

    // Deleting an offered room recomputes the rooms; a new one joins.
    engine()->roomEngine()->deleteRoomByRoomId(13);
    // No refresh call is needed: the view model hears of the deletion through the engine's event,
    // and likewise of the new room below.
    EXPECT_EQ(widget->selectedRoomIds(), FlatSet<qint64>{10});
    // Created at 30 h, later than any other room's key, so it has to come first.
    addPublic(60, QStringLiteral("Fresh"), 30 * Hour);
    EXPECT_EQ(widget->viewModel()->roomIdsToSelect().first(), 60);

    // Check boxes in view follow the selection and report clicks.
    widget->searchEdit()->setText(QStringLiteral("zebra"));
    testkit::processEventsFor(5);
    const QList<RoomCheckBox *> boxes = widget->roomsTable()->findChildren<RoomCheckBox *>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first()->isChecked());
    EXPECT_EQ(boxes.first()->text(), QStringLiteral("Zebra"));
    testkit::leftClick(boxes.first());
    EXPECT_TRUE(widget->selectedRoomIds().isEmpty());
    // The same box pointer is used again: a selection change updates the boxes in place and
    // doesn't rebuild the table.
    widget->setRoomsSelected(FlatSet<qint64>{10});
    EXPECT_TRUE(boxes.first()->isChecked());
}

TEST_F(SelectRoomsTest, AllAndNoneLinksFollowTheSelection)
{
    auto widget = makeWidget();
    AllOrNoneSelector *links = widget->allOrNoneSelector();
    EXPECT_TRUE(links->allLabel()->isEnabled());
    EXPECT_FALSE(links->noneLabel()->isEnabled());

    widget->searchEdit()->setText(QStringLiteral("Zebra"));
    emit links->allClicked();
    EXPECT_EQ(widget->selectedRoomIds(), FlatSet<qint64>(widget->viewModel()->roomIdsToSelect()))
        << "rooms hidden by the search are selected too";
    EXPECT_FALSE(links->allLabel()->isEnabled());
    EXPECT_TRUE(links->noneLabel()->isEnabled());
    emit links->noneClicked();
    EXPECT_TRUE(widget->selectedRoomIds().isEmpty());

    // Brings the offered count to 0, where selected equals offered although there is nothing to
    // select.
    widget->setRoomsExcludedFromSelection(FlatSet<qint64>(widget->viewModel()->roomIdsToSelect()));
    EXPECT_FALSE(links->allLabel()->isEnabled()) << "nothing offered";
    EXPECT_FALSE(links->noneLabel()->isEnabled());
}

TEST_F(SelectRoomsTest, ColumnsFollowTheWidth)
{
    auto widget = makeWidget();
    SelectRoomsTableWidget *rooms = widget->roomsTable();
    struct Case
    {
        int width;
        int columns;
    };
    // One column per 160 pixels, rounded down and held between 1 and 10: 150 gives 0 and is raised
    // to 1, 2000 gives 12 and is cut to 10.
    for (const Case &c : {Case{150, 1}, Case{320, 2}, Case{800, 5}, Case{2000, 10}, Case{5000, 10}})
        EXPECT_EQ(rooms->numberOfColumnsForWidth(c.width), c.columns) << c.width;
    widget->resize(2000, 3000);
    testkit::processEventsFor(5);
    EXPECT_EQ(rooms->columnCount(), rooms->numberOfColumnsForWidth(rooms->width()));
    EXPECT_EQ(rooms->sizeHint().width(), 160 * rooms->columnCount());
    // Ten columns hint 1600 by 711, as 1600 / 2.25 = 711.1.
    EXPECT_EQ(rooms->sizeHint().height(), qRound(rooms->sizeHint().width() / 2.25));
    EXPECT_EQ(rooms->minimumSizeHint(), QSize(320, rooms->sizeHint().height()));
}

TEST_F(SelectRoomsTest, PublicRoomsMenuMatchesStoredNamesAndTogglesOnClick)
{
    auto *menu = static_cast<SelectPublicRoomsMenuImpl *>(SelectPublicRoomsMenu::createImpl(context(), nullptr));
    std::unique_ptr<SelectPublicRoomsMenuImpl> owner(menu);
    EXPECT_FALSE(menu->viewModel()->roomIdsToSelect().contains(50));
    menu->setRoomsExcludedFromSelection(FlatSet<qint64>{12});
    QSignalSpy changed(menu, &SelectPublicRoomsMenu::selectedRoomIdsChanged);

    // Ids in list order, with -1 for an item that isn't a room.
    const auto listed = [&] {
        QList<qint64> ids;
        for (PileWidgetItem *item : menu->roomList()->items()) {
            if (auto *room = dynamic_cast<RoomListWidgetItem *>(item))
                ids.append(room->roomId());
            else
                ids.append(-1);
        }
        return ids;
    };
    menu->searchEdit()->setText(QStringLiteral("TWIN"));
    EXPECT_EQ(listed(), (QList<qint64>{14, 15}));
    // Only room 12 is called Noon, and it was excluded above; the one item left isn't a room.
    menu->searchEdit()->setText(QStringLiteral("noon"));
    EXPECT_EQ(listed(), QList<qint64>{-1}) << "excluded rooms are never offered";
    menu->searchEdit()->clear();

    // A row of its own, tied to the menu's view model; declared after the owner, it is destroyed
    // before the view model it points to.
    RoomWidget row(menu->viewModel(), 14, nullptr);
    row.resize(300, 40);
    row.show();
    testkit::leftClick(&row);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().at(0).value<FlatSet<qint64>>(), FlatSet<qint64>{14});
    testkit::leftClick(&row);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(menu->viewModel()->selectedRoomIds().isEmpty());
}

TEST_F(SelectRoomsTest, FilterDialogIsOnePerProfileAndTitledByTheSelection)
{
    alice->mainWindow()->show();
    SelectRoomsDialog *dialog = SelectRoomsDialog::popup(context());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SelectRoomsDialog::popup(context()), dialog) << "the open dialog is raised";
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("No filter by room"));
    dialog->selectRoomsWidget()->setRoomsSelected(FlatSet<qint64>{10});
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Filter by 1 room"));
    dialog->selectRoomsWidget()->setRoomsSelected(FlatSet<qint64>{10, 11, 12});
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Filter by 3 rooms"));

    dialog->setControlsVisible(false);
    EXPECT_TRUE(dialog->okButton()->isHidden());
    EXPECT_TRUE(dialog->cancelButton()->isHidden());
    dialog->setControlsVisible(true);

    QSignalSpy accepted(dialog, &SelectRoomsDialog::accepted);
    // QPointer turns null when the dialog is destroyed, which happens through the event loop and
    // so has to be waited for.
    QPointer<SelectRoomsDialog> guard(dialog);
    emit dialog->okButton()->clicked();
    EXPECT_EQ(accepted.count(), 1);
    ASSERT_TRUE(testkit::waitUntil([&] { return guard.isNull(); }));
    // The surrounding window is found under this name and the profile's. It is waited for
    // separately, so that the second popup() can't meet the first one's window.
    const ToolWidgetKey key(QStringLiteral("SelectRoomsDialog"), alice->profile()->profileName());
    ASSERT_TRUE(testkit::waitUntil([&] { return ToolWidget::find(key) == nullptr; })) << "its window closes with it";

    SelectRoomsDialog *second = SelectRoomsDialog::popup(context());
    ASSERT_NE(second, nullptr);
    // The spy keeps its own count, so it can still be read after the dialog is gone.
    QSignalSpy secondAccepted(second, &SelectRoomsDialog::accepted);
    guard = second;
    emit second->cancelButton()->clicked();
    ASSERT_TRUE(testkit::waitUntil([&] { return guard.isNull(); }));
    EXPECT_EQ(secondAccepted.count(), 0);
}

} // namespace
