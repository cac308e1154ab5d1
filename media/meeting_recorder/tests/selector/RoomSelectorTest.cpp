/*
 * Drives a RoomSelectorWidget against a logged-in client and a running test server, then reads
 * back the widget's list, pages and selection. The server is shared by the whole suite, while the
 * client and the two looked-up room ids are set up again for each test. Tests change rooms through
 * the client's engines, not through the widget, so a selector that already exists shows such a
 * change only after the event loop has run. Rooms meant to be there from the start are therefore
 * added before the selector is constructed.
 */
#include "Engine.h"
#include "Model.h"
#include "Room.h"
#include "RoomEngine.h"
#include "UserToRoomRelation.h"
#include "UserToRoomRelationEngine.h"
#include "UserToRoomRelationSet.h"
#include "ViewContext.h"
#include "application_config/Config.h"
#include "dpi/DpiInfo.h"
#include "impl/RoomItemWidget.h"
#include "impl/RoomSelectorWidget.h"
#include "widgets/line_edit/MLineEdit.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QDateTime>
#include <QListWidget>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

using meeting_recorder_impl::RoomItemWidget;
using meeting_recorder_impl::RoomSelectorWidget;

// Alice's rooms as the selector lists them; rooms of her own are added to her local store
// as a sync would add them.
class RoomSelectorTest : public testkit::ConfigFixture
{
protected:
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        // A fatal assertion here keeps the test body from running, so the tests can use the client
        // and both ids without checking them again.
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        general = roomId("General");
        design = roomId("Design");
        // roomId() gives -1 for a name it does not find, so this also proves that the first sync
        // brought the room.
        ASSERT_GT(general, 0);
        ASSERT_GT(design, 0);
    }

    void TearDown() override
    {
        // The order matters: the client goes first, then the global pool is drained, so that no
        // task still running there outlives the configuration the base class tears down. After a
        // failed SetUp the pointer may be null, which reset() accepts.
        alice.reset();
        QThreadPool::globalInstance()->waitForDone();
        ConfigFixture::TearDown();
    }

    Engine *engine() const { return alice->engine(); }
    qint64 me() const { return alice->model()->myUserId(); }

    qint64 roomId(const char *name) const
    {
        for (const Room &room : engine()->roomEngine()->allRooms()) {
            if (room.roomName() == QLatin1String(name))
                return room.roomId();
        }
        return -1;
    }

    qint64 addMyRoom(const QString &name)
    {
        RoomEngine *rooms = engine()->roomEngine();
        // Far above the server's ids, which the local store does not count.
        static qint64 nextId = 100000;
        // The counter is static, so ids stay unique across all tests in the process: the first
        // room gets 100001, the next 100002.
        const qint64 id = ++nextId;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // The relation is passed along with the room to make this user a member of it.
        rooms->createRoom(Room(id, RoomType::Public, name, RoomProperties(), now, now),
                          UserToRoomRelationSet({UserToRoomRelation(me(), id, UserToRoomRelationProperties())}));
        return id;
    }

    void renameRoom(qint64 id, const QString &name)
    {
        const Room old = engine()->roomEngine()->findRoomByRoomId(id);
        // The room is replaced as a whole, so every field but the name is copied from the old one.
        // Adding one millisecond makes the new copy strictly newer, even if the room was created
        // within the same millisecond.
        engine()->roomEngine()->updateRoom(Room(id, old.roomType(), name, old.properties(), old.createdUtcMillis(),
                                                old.lastModifiedUtcMillis() + 1));
    }

    // Gives the names in list order. Hidden rows are skipped because a row can stay in the list
    // without being shown.
    static QStringList shownNames(const RoomSelectorWidget &selector)
    {
        QStringList names;
        for (int i = 0; i < selector.listWidget()->count(); ++i) {
            const QListWidgetItem *item = selector.listWidget()->item(i);
            if (!item->isHidden())
                names.append(item->data(RoomSelectorWidget::DisplayNameRole).toString());
        }
        return names;
    }

    // Matches by id, since names may repeat. If no row has the id, the current row stays as it
    // was.
    static void select(RoomSelectorWidget &selector, qint64 roomId)
    {
        for (int i = 0; i < selector.listWidget()->count(); ++i) {
            QListWidgetItem *item = selector.listWidget()->item(i);
            if (item->data(RoomSelectorWidget::RoomIdRole).toLongLong() == roomId)
                selector.listWidget()->setCurrentItem(item);
        }
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    qint64 general = -1;
    qint64 design = -1;
};

testkit::ServerFixture *RoomSelectorTest::s_server = nullptr;

TEST_F(RoomSelectorTest, OnlyTheRecordedRoomGivesTheEmptyPage)
{
    RoomSelectorWidget selector(design, alice->viewContext(), nullptr);
    // Alice is in General and Design.
    EXPECT_EQ(shownNames(selector), QStringList{alice->model()->roomDisplayName(general)});

    // Leaving General takes away the last row: Design is still joined, but it is the room being
    // recorded and so is not offered.
    engine()->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(me(), general);
    ASSERT_TRUE(testkit::waitUntil([&] { return selector.pages()->currentIndex() == 1; }));
    EXPECT_EQ(selector.selectedRoomId(), 0);
    EXPECT_EQ(selector.objectName(), QStringLiteral("recordingRoomPicker"));
    EXPECT_EQ(selector.filterEdit()->placeholderText(), QStringLiteral("Find a room…"));
}

// Sorted by display name, upper case first; rooms of equal names all listed.
TEST_F(RoomSelectorTest, SortsByDisplayName)
{
    addMyRoom(QStringLiteral("alpha"));
    addMyRoom(QStringLiteral("Beta"));
    renameRoom(design, QStringLiteral("Zeta"));
    RoomSelectorWidget selector(general, alice->viewContext(), nullptr);
    // Plain character order gives B (66), Z (90), a (97); ignoring case would put alpha first.
    // General is absent as the recorded room.
    EXPECT_EQ(shownNames(selector),
              (QStringList{QStringLiteral("Beta"), QStringLiteral("Zeta"), QStringLiteral("alpha")}));
    const DpiInfo dpi(selector.listWidget());
    for (int i = 0; i < selector.listWidget()->count(); ++i) {
        const QListWidgetItem *item = selector.listWidget()->item(i);
        // The minimum of 44 is converted for the list's own DPI, so the check also holds on a
        // scaled screen.
        EXPECT_GE(item->sizeHint().height(), dpi.dipToLogicalY(44));
        EXPECT_EQ(item->data(Qt::ToolTipRole), item->data(RoomSelectorWidget::DisplayNameRole));
    }
}

// The filter ignores case and surrounding white space; filtering out the selected room
// or disabling the selector clears the selection.
TEST_F(RoomSelectorTest, FilterAndSelection)
{
    const qint64 alpha = addMyRoom(QStringLiteral("alpha"));
    addMyRoom(QStringLiteral("Beta"));
    RoomSelectorWidget selector(general, alice->viewContext(), nullptr);
    QSignalSpy changes(&selector, &RoomSelectorWidget::selectionChanged);

    // Trimmed and compared without case, this becomes "alp", which is found in alpha but not in
    // Beta or Design.
    selector.filterEdit()->setText(QStringLiteral("  ALP "));
    EXPECT_EQ(shownNames(selector), QStringList{QStringLiteral("alpha")});
    select(selector, alpha);
    EXPECT_EQ(selector.selectedRoomId(), alpha);
    auto *row = qobject_cast<RoomItemWidget *>(selector.listWidget()->itemWidget(selector.listWidget()->currentItem()));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isSelected());
    EXPECT_GT(changes.count(), 0);

    // This hides the selected alpha row, and the selection falls back to 0, the value for no room.
    selector.filterEdit()->setText(QStringLiteral("bet"));
    EXPECT_EQ(selector.selectedRoomId(), 0);
    selector.filterEdit()->setText(QStringLiteral("nothing like it"));
    EXPECT_EQ(selector.pages()->currentIndex(), 1);
    selector.filterEdit()->clear();
    EXPECT_EQ(selector.pages()->currentIndex(), 0);
    // The three are alpha, Beta and Design.
    EXPECT_EQ(shownNames(selector).size(), 3);

    select(selector, alpha);
    EXPECT_EQ(selector.selectedRoomId(), alpha);
    selector.setEnabled(false);
    EXPECT_EQ(selector.selectedRoomId(), 0);
}

// A burst of changes rebuilds the list once, on the next turn, keeping the selection.
TEST_F(RoomSelectorTest, RebuildKeepsTheSelection)
{
    const qint64 alpha = addMyRoom(QStringLiteral("alpha"));
    RoomSelectorWidget selector(general, alice->viewContext(), nullptr);
    select(selector, alpha);
    addMyRoom(QStringLiteral("Gamma"));
    renameRoom(alpha, QStringLiteral("Aardvark"));
    // Nothing has run the event loop since the two changes, so the list still holds just alpha and
    // Design.
    EXPECT_EQ(shownNames(selector).size(), 2); // not yet
    ASSERT_TRUE(testkit::waitUntil([&] { return shownNames(selector).size() == 3; }));
    EXPECT_EQ(shownNames(selector),
              (QStringList{QStringLiteral("Aardvark"), alice->model()->roomDisplayName(design), QStringLiteral("Gamma")}));
    // The selected room now has another name and may have another place in the list, so the
    // selection must be carried over by id, not by name or row.
    EXPECT_EQ(selector.selectedRoomId(), alpha);
}
