/*
 * Tests the flow that marks unread text messages as read: a confirmation box, then a progress
 * dialog that works through a set of rooms, one room per timer tick. The fixture gives alice six
 * unread messages spread over rooms 4, 9 and 12, and a room 20 with none. The tests move the
 * dialog on by advancing fake clocks 100 at a time, then wait until the unread counts follow.
 * Because of that, the state between two ticks can be checked exactly. One test also reads the
 * SQLite file to see that the read times were stored.
 */
#include "../fixtures/Popups.h"
#include "../fixtures/UnreadRooms.h"

#include "MarkTextMessagesAsReadProgressDialog.h"
#include "TextMessageProperties.h"
#include "impl/MarkTextMessagesAsReadConfirmationBox.h"
#include "widgets/button/MAction.h"

#include "testkit/FakeClocks.h"
#include "testkit/LogCapture.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using text_message_view_kit_impl::MarkTextMessagesAsReadConfirmationBox;

// The clocks are replaced before the profile's network and timers exist.
class MarkAsReadTest : public kit_test::UnreadRooms
{
protected:
    void SetUp() override
    {
        UnreadRooms::SetUp();
        addRoom(4, QStringLiteral("Sales"));
        // The markup and the ampersand in this name let the box's escaping be checked.
        addRoom(9, QStringLiteral("<i>R&D</i>"));
        addRoom(12, QStringLiteral("Support"));
        addRoom(20, QStringLiteral("Quiet"));
        // The counts differ from the order of the room ids on purpose of the checks below: room 9
        // has the most unread messages, yet room 12 is marked first.
        addUnread(4, 2);
        addUnread(9, 3);
        addUnread(12, 1);
        // The tests compare with absolute counts, so all 2 + 3 + 1 = 6 messages must have arrived
        // first. If they don't, the fatal failure in SetUp() keeps GoogleTest from running the
        // test body.
        ASSERT_TRUE(testkit::waitUntil([&] { return unreadCount() == 6; }));
        alice->mainWindow()->show();
    }

    // Gives null when no dialog is visible and also when there are several. A test that waits for
    // a non-null result therefore also requires that exactly one is open.
    MarkTextMessagesAsReadProgressDialog *progressDialog()
    {
        const QList<MarkTextMessagesAsReadProgressDialog *> open =
            kit_test::visibleWidgets<MarkTextMessagesAsReadProgressDialog>();
        return open.size() == 1 ? open.first() : nullptr;
    }

    // The rooms whose every message alice has read, as the database file holds them.
    QList<qint64> roomsReadInTheFile()
    {
        // Opens a connection of its own, read-only, so the answer comes from what has reached the
        // file and not from the profile's memory. A failure to open gives an empty list, which a
        // caller sees as no room being read.
        QList<qint64> rooms;
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(alice->databaseFilePath()).constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr)
            != SQLITE_OK) {
            // SQLite can hand out a handle even when opening fails, and it must be closed then
            // too. Closing a null handle does nothing.
            sqlite3_close(db);
            return rooms;
        }
        sqlite3_stmt *statement = nullptr;
        // If preparing fails, the statement stays null, the loop below is skipped and the result
        // is empty.
        sqlite3_prepare_v2(db, "SELECT ROOM_ID, PROPERTIES FROM TEXT_MESSAGE WHERE USER_ID = 102 ORDER BY ROOM_ID",
                           -1, &statement, nullptr);
        QMap<qint64, bool> allRead;
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            const qint64 room = sqlite3_column_int64(statement, 0);
            // QByteArray copies the bytes here. SQLite's pointer is valid only until the next step
            // or the finalize.
            const QByteArray properties(static_cast<const char *>(sqlite3_column_blob(statement, 1)),
                                        sqlite3_column_bytes(statement, 1));
            const bool read = TextMessageProperties::extractTextMessageReadTimestamps(properties).contains(AliceId);
            // A room starts as read and one unread message turns it to false for good: read,
            // unread, read gives true, false, false. A room without rows never enters the map, so
            // it is not reported as read.
            allRead[room] = allRead.value(room, true) && read;
        }
        // The statement has to be finalized before the connection is closed, as sqlite3_close()
        // refuses while statements are open.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        // QMap iterates in key order, so the ids come out ascending and can be compared with a
        // plain list such as 4, 9, 12.
        for (auto it = allRead.cbegin(); it != allRead.cend(); ++it) {
            if (it.value())
                rooms.append(it.key());
        }
        return rooms;
    }

    // As a member it is constructed before GoogleTest calls SetUp() and destroyed after TearDown()
    // has returned, so the fake time covers both.
    testkit::FakeClocks clocks;
};

TEST_F(MarkAsReadTest, TheBoxNamesTheRoomEscapedAndAsksToConfirm)
{
    EXPECT_EQ(MarkTextMessagesAsReadConfirmationBox::makeTitleText(), QStringLiteral("Mark as read"));
    EXPECT_EQ(MarkTextMessagesAsReadConfirmationBox::makeBodyText(4, alice->viewContext()),
              QStringLiteral("All new messages in the room <b>Sales</b> will be marked as read.<br><br>Are you sure?"));
    // The body is rich text with its own bold tag around the name, so the name's < > and & must
    // become entities or they would be read as markup.
    EXPECT_EQ(MarkTextMessagesAsReadConfirmationBox::makeBodyText(9, alice->viewContext()),
              QStringLiteral("All new messages in the room <b>&lt;i&gt;R&amp;D&lt;/i&gt;</b> will be marked as "
                             "read.<br><br>Are you sure?"));
    // The room id -1 stands for all rooms.
    EXPECT_EQ(MarkTextMessagesAsReadConfirmationBox::makeBodyText(-1, alice->viewContext()),
              QStringLiteral("All new messages in all rooms will be marked as read.<br><br>Are you sure?"));

    MarkTextMessagesAsReadConfirmationBox::popup(9, alice->viewContext());
    auto *box = kit_test::waitForOneVisible<MarkTextMessagesAsReadConfirmationBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->yesAction()->isDestructive());
    EXPECT_TRUE(box->isCenterAligned());
    EXPECT_EQ(box->body()->textLabel()->textFormat(), Qt::RichText);
    // Shown as the name, not as markup.
    EXPECT_TRUE(box->body()->textLabel()->text().contains(QStringLiteral("&lt;i&gt;")));
    // Neither action was triggered, so the test removes the box itself.
    delete box;
}

TEST_F(MarkAsReadTest, CancellingMarksNothing)
{
    MarkTextMessagesAsReadConfirmationBox::popup(-1, alice->viewContext());
    QPointer<MarkTextMessagesAsReadConfirmationBox> box =
        kit_test::waitForOneVisible<MarkTextMessagesAsReadConfirmationBox>();
    ASSERT_TRUE(box);
    ASSERT_TRUE(kit_test::clickRow(box, box->cancelAction()));
    ASSERT_TRUE(testkit::waitUntil([&] { return box.isNull(); }));
    // Enough for five ticks, so a dialog started despite the cancel would have shown up in the
    // counts.
    clocks.advance(500);
    EXPECT_EQ(unreadCount(), 6);
    EXPECT_EQ(progressDialog(), nullptr);
}

// The order follows the room id, highest first: 12, then 9, then 4. The number of unread messages
// plays no part in it.
TEST_F(MarkAsReadTest, RoomsAreMarkedOneByOneLargestFirst)
{
    MarkTextMessagesAsReadConfirmationBox::popup(-1, alice->viewContext());
    auto *box = kit_test::waitForOneVisible<MarkTextMessagesAsReadConfirmationBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(kit_test::clickRow(box, box->yesAction()));
    QPointer<MarkTextMessagesAsReadProgressDialog> dialog;
    ASSERT_TRUE(testkit::waitUntil([&] { return (dialog = progressDialog()); }));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Marking as read"));
    EXPECT_EQ(dialog->label()->text(), QStringLiteral("Marking text messages as read is in progress. Please wait..."));
    // The choice of all rooms is narrowed to those with unread messages, which leaves out room 20.
    EXPECT_EQ(dialog->roomIds(), (FlatSet<long long>{4, 9, 12}));
    // The bar has one step more than there are rooms. With three rooms it starts at 1 of 4 and
    // gains one per room, so it reads 2, 3 and 4 after the three ticks.
    EXPECT_EQ(dialog->progressBar()->maximum(), 4);
    EXPECT_EQ(dialog->progressBar()->value(), 1);
    // Opening the dialog marks nothing yet; the first room waits for the first tick.
    EXPECT_EQ(unreadCount(), 6);

    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return unreadCount(12) == 0; }));
    EXPECT_EQ(unreadCount(9), 3);
    EXPECT_EQ(unreadCount(4), 2);
    EXPECT_EQ(dialog->progressBar()->value(), 2);
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return unreadCount(9) == 0; }));
    EXPECT_EQ(unreadCount(4), 2);
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return unreadCount(4) == 0; }));
    EXPECT_EQ(dialog->progressBar()->value(), 4);
    ASSERT_FALSE(dialog.isNull());
    // The third tick filled the bar but left the window open. A fourth one, with no room left,
    // makes it go away.
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));

    // The read times are in the database file, and the room without unread messages
    // was left alone.
    ASSERT_TRUE(testkit::waitUntil([&] { return roomsReadInTheFile() == QList<qint64>{4, 9, 12}; }));
}

TEST_F(MarkAsReadTest, ClosingTheWindowLeavesTheOtherRoomsUnread)
{
    // Starts the dialog directly, without the confirmation box, with the set of rooms given by the
    // caller.
    MarkTextMessagesAsReadProgressDialog::popup(FlatSet<long long>{4, 9, 12}, alice->viewContext());
    QPointer<MarkTextMessagesAsReadProgressDialog> dialog;
    ASSERT_TRUE(testkit::waitUntil([&] { return (dialog = progressDialog()); }));
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return unreadCount(12) == 0; }));
    dialog->close();
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    // Two ticks would be enough for rooms 9 and 4, so unchanged counts show that the work ended
    // with the window.
    clocks.advance(500);
    EXPECT_EQ(unreadCount(9), 3);
    EXPECT_EQ(unreadCount(4), 2);
}

TEST_F(MarkAsReadTest, ASecondConfirmationJoinsTheRunningSet)
{
    MarkTextMessagesAsReadProgressDialog::popup(FlatSet<long long>{12}, alice->viewContext());
    QPointer<MarkTextMessagesAsReadProgressDialog> dialog;
    ASSERT_TRUE(testkit::waitUntil([&] { return (dialog = progressDialog()); }));
    // Room 12 is done after this tick, but the window stays until the next one. The second
    // confirmation falls into that gap.
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return unreadCount(12) == 0; }));

    // Confirmed for all rooms meanwhile: the open window takes the rooms still unread.
    MarkTextMessagesAsReadConfirmationBox::popup(-1, alice->viewContext());
    auto *box = kit_test::waitForOneVisible<MarkTextMessagesAsReadConfirmationBox>();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(kit_test::clickRow(box, box->yesAction()));
    // Handles events without advancing the fake clocks, so no further room is marked before the
    // checks.
    testkit::processEventsFor(20);
    EXPECT_EQ(kit_test::visibleWidgets<MarkTextMessagesAsReadProgressDialog>().size(), 1);
    EXPECT_EQ(progressDialog(), dialog.data());
    EXPECT_EQ(dialog->roomIds(), (FlatSet<long long>{4, 9}));
    // One room done, two joined and the extra step make 4. The bar goes on from where it was and
    // does not start over.
    EXPECT_EQ(dialog->progressBar()->maximum(), 4);

    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return unreadCount(9) == 0; }));
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return unreadCount(4) == 0; }));
    EXPECT_EQ(dialog->progressBar()->value(), dialog->progressBar()->maximum());
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
}

TEST_F(MarkAsReadTest, AFinishedWindowMakesRoomForTheNextConfirmation)
{
    MarkTextMessagesAsReadProgressDialog::popup(FlatSet<long long>{12}, alice->viewContext());
    QPointer<MarkTextMessagesAsReadProgressDialog> dialog;
    ASSERT_TRUE(testkit::waitUntil([&] { return (dialog = progressDialog()); }));
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return unreadCount(12) == 0; }));
    // The last tick schedules its deletion; a confirmation in that moment opens anew.
    dialog->processNextRoom();
    MarkTextMessagesAsReadProgressDialog::popup(FlatSet<long long>{9}, alice->viewContext());
    // Checked without waiting: the old window must be gone by the time popup() returns, or it
    // could be taken for a running one that rooms can still join.
    EXPECT_TRUE(dialog.isNull());
    QPointer<MarkTextMessagesAsReadProgressDialog> next;
    ASSERT_TRUE(testkit::waitUntil([&] { return (next = progressDialog()); }));
    EXPECT_EQ(next->roomIds(), FlatSet<long long>{9});
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return unreadCount(9) == 0; }));
}

TEST_F(MarkAsReadTest, RoomsWithoutUnreadMessagesAndEmptySetsCauseNoError)
{
    testkit::LogCapture log;
    // Room 20 has no unread messages, and 777 is none of the rooms the fixture adds. Each still
    // uses up a tick, so two ticks pass before the third closes the window.
    MarkTextMessagesAsReadProgressDialog::popup(FlatSet<long long>{20, 777}, alice->viewContext());
    QPointer<MarkTextMessagesAsReadProgressDialog> dialog;
    ASSERT_TRUE(testkit::waitUntil([&] { return (dialog = progressDialog()); }));
    clocks.advance(100);
    clocks.advance(100);
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    EXPECT_EQ(unreadCount(), 6);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join(QLatin1Char('\n')).toStdString();

    MarkTextMessagesAsReadProgressDialog::popup(FlatSet<long long>(), alice->viewContext());
    ASSERT_TRUE(testkit::waitUntil([&] { return (dialog = progressDialog()); }));
    // Zero rooms plus the extra step give 1, and a single tick closes the window.
    EXPECT_EQ(dialog->progressBar()->maximum(), 1);
    clocks.advance(100);
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
}

TEST_F(MarkAsReadTest, AWindowInAnotherWindowGoesWithItsProfile)
{
    QMainWindow other;
    other.resize(400, 300);
    other.show();
    // With another window active, the dialog opens inside that one and not in alice's main window.
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(testkit::waitUntil([&] { return QApplication::activeWindow() == &other; }));
    MarkTextMessagesAsReadProgressDialog::popup(FlatSet<long long>{4, 9}, alice->viewContext());
    QPointer<MarkTextMessagesAsReadProgressDialog> dialog;
    ASSERT_TRUE(testkit::waitUntil([&] { return (dialog = progressDialog()); }));
    EXPECT_EQ(dialog->window(), &other);
    // The other window outlives the profile, so ownership by the parent window would not remove
    // the dialog here. It has to go when the profile does.
    alice.reset();
    // Gone with its timer, so no tick reaches the profile's deleted services.
    ASSERT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
}

} // namespace
