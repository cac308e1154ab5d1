/*
 * Drives real mouse drags on the board through the X server and checks what they cause on a
 * running server. Alice and Bob are two logged-in clients; Alice posts an issue, her board shows
 * it, and a drop on another column must send a single status request. The note changes columns
 * when the new status has come back, not at the drop itself, so the tests wait for the request
 * count first and for the note afterwards. The server is shared by the suite, while clients,
 * boards and pointer are made anew for each test.
 */
#include "impl/TaskBoardConfig.h"
#include "impl/TaskBoardViewImpl.h"
#include "impl/column_rack/ColumnRack.h"
#include "impl/column_rack/ColumnWidget.h"
#include "impl/column_rack/StickyNotePile.h"
#include "impl/column_rack/sticky_note_widget/StickyNoteWidget.h"

#include "Engine.h"
#include "Network.h"
#include "Room.h"
#include "RoomEngine.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "ViewContext.h"
#include "application_config/ApplicationConfig.h"
#include "application_config/Config.h"
#include "core/Request.h"
#include "internationalization/Tr.h"
#include "text_message/create/CreateTextMessageRequest.h"
#include "text_message/update/SetIssueStatusRequest.h"
#include "widgets/label/MLabel.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QTimer>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace task_board_view_impl;
using client_server_protocol::NetworkMessageType;

namespace {

// The pointer of the X server driven from outside, as a user's mouse would.
class XTestPointer
{
public:
    // A null name makes Xlib use the DISPLAY environment variable. Opening can fail and leave a
    // null pointer, so a test must check isOpen before it moves the pointer or presses a button.
    XTestPointer() : m_display(XOpenDisplay(nullptr)) {}
    ~XTestPointer()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    bool isOpen() const { return m_display != nullptr; }

    void moveTo(QPoint global)
    {
        // The coordinates are absolute on the default screen. The last argument is a delay, and
        // CurrentTime is 0, so the event is sent at once.
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), global.x(), global.y(), CurrentTime);
        // Xlib buffers requests, and no event loop runs on this connection to send them, so
        // without the flush the event could stay in the buffer.
        XFlush(m_display);
    }

    void button(bool pressed)
    {
        // Button 1 is the left one.
        XTestFakeButtonEvent(m_display, 1, pressed ? True : False, CurrentTime);
        XFlush(m_display);
    }

private:
    Display *m_display;
};

// Alice and Bob of the demo organisation on a server of the suite's own; Alice's board
// in a window of its own on the private X server.
class DragAndDropTest : public testkit::ConfigFixture
{
protected:
    // One server serves the whole suite, so messages and request counts of earlier tests can still
    // be there. Tests therefore look for their own issue id and compare counts with a value taken
    // beforehand.
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        ConfigFixture::SetUp();
        Tr::setDisplayLanguage(Tr::English);
        ASSERT_TRUE(s_server->isRunning()) << s_server->errorText().toStdString();
        // Registered before the clients are created; the tests later read and save this section
        // through their profiles.
        ApplicationConfig::global()->registerProfileConfigSection(TaskBoardConfig());
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        // Bob uses Alice's application context, so Alice has to be created first and must outlive
        // him.
        bob = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("bob"), config(),
                                                           alice->appContext());
        ASSERT_TRUE(alice->loginAndWaitForFirstSync());
        ASSERT_TRUE(bob->loginAndWaitForFirstSync());
        // The room is looked up by name after the first sync, when the client knows its rooms. If
        // there is no such room, design stays at -1 and the check below ends the test.
        for (const Room &room : alice->engine()->roomEngine()->allRooms()) {
            if (room.roomName() == QStringLiteral("Design"))
                design = room.roomId();
        }
        ASSERT_GT(design, 0);
    }

    void TearDown() override
    {
        // Taken down in reverse order of dependence: the board uses Alice's view context, and Bob
        // uses Alice's application context. A board that was never opened is null, which reset
        // accepts.
        board.reset();
        bob.reset();
        alice.reset();
        ConfigFixture::TearDown();
    }

    // Alice posts a Backlog issue; its id once both clients hold it.
    qint64 postIssue(const QString &text)
    {
        using namespace client_server_protocol;
        TextMessageProperties properties;
        properties.setIssueStatus(IssueStatus::Backlog);
        alice->network()->sendSystemTriggeredRequest(CreateTextMessageRequest(Request::nextRequestId(), design, 0,
                                                                              TextMessageType::Issue,
                                                                              TextMarkupType::TextPlain, text,
                                                                              properties.toByteArray()));
        qint64 id = -1;
        testkit::waitUntil(
            [&] {
                const TextMessage last = alice->engine()->textMessageEngine()->lastTopLevelTextMessageInRoom(design);
                // The new issue is recognised by its text, as the id is given by the server. Each
                // test needs a text of its own, or an older issue with the same text could be
                // taken for the new one.
                id = last.text() == text ? last.textMessageId() : -1;
                // Waiting for Bob as well lets a test act through his client straight away.
                return id > 0
                    && !bob->engine()->textMessageEngine()->findTextMessageByTextMessageId(id).isNull();
            },
            30000);
        return id;
    }

    void openBoard()
    {
        board = std::make_unique<TaskBoardViewImpl>(alice->viewContext(), nullptr);
        board->setGeometry(0, 0, 1400, 700);
        board->show();
        // The drag needs a window that is really on screen, as the X server delivers the pointer
        // to whatever lies under it. windowHandle is asked only after isVisible holds, since the
        // native window is created by showing the board.
        ASSERT_TRUE(testkit::waitUntil([&] { return board->isVisible() && board->windowHandle()->isExposed(); }));
    }

    StickyNotePile *pile(IssueStatus status) const
    {
        ColumnWidget *column = board->columnRack()->findColumnWidget(status);
        // Null while the board has no column for this status; notesOf turns this into an empty
        // list, so polling can begin before the columns exist.
        return column ? column->pile() : nullptr;
    }

    QList<qint64> notesOf(IssueStatus status) const
    {
        StickyNotePile *p = pile(status);
        return p ? p->textMessageIds() : QList<qint64>();
    }

    // A running total for the server, so only the difference between two readings says anything
    // about one drag.
    int received() { return s_server->receivedMessageCount(NetworkMessageType::SetIssueStatusRequest); }

    // Presses on the note, moves the pointer in small steps to the target and releases
    // there; the steps run from timers, so they go on inside the drag's own event loop.
    void dragNote(StickyNoteWidget *note, QPoint targetGlobal)
    {
        // Worked out before the drag begins, because the note may move or disappear while the
        // steps run.
        const QPoint start = note->mapToGlobal(note->rect().center());
        QList<std::function<void()>> steps;
        steps.append([&, start] { pointer.moveTo(start); });
        steps.append([&] { pointer.button(true); });
        constexpr int StepCount = 30;
        for (int i = 1; i <= StepCount; ++i) {
            // Each point is computed from the start, so rounding does not add up. From (100, 100)
            // to (400, 700) the first step reaches (110, 120), and step 30 lands exactly on the
            // target.
            const QPoint at = start + (targetGlobal - start) * i / StepCount;
            steps.append([&, at] { pointer.moveTo(at); });
        }
        // One more pixel of movement, so the target gets another motion event before the button is
        // released.
        steps.append([&, targetGlobal] { pointer.moveTo(targetGlobal + QPoint(1, 1)); });
        steps.append([&] { pointer.button(false); });
        bool done = false;
        for (int i = 0; i < steps.size(); ++i) {
            // Step i runs after 100 + 40 * i ms. With 34 steps, the move to the start comes at 100
            // ms and the release at 1420 ms. The timers refer to local variables, so this function
            // must not return before the last one has fired; they are dropped if the board is
            // destroyed.
            QTimer::singleShot(100 + 40 * i, board.get(), [&, i] {
                steps.at(i)();
                done = i == steps.size() - 1;
            });
        }
        ASSERT_TRUE(testkit::waitUntil([&] { return done; }, 30000));
        // The drop and its request settle.
        testkit::processEventsFor(500);
    }

    static testkit::ServerFixture *s_server;
    // Members are destroyed in reverse order, so the board goes before Bob and Bob before Alice,
    // the same order as in TearDown.
    std::unique_ptr<testkit::ViewClientProfile> alice;
    std::unique_ptr<testkit::ViewClientProfile> bob;
    std::unique_ptr<TaskBoardViewImpl> board;
    XTestPointer pointer;
    qint64 design = -1;
};

testkit::ServerFixture *DragAndDropTest::s_server = nullptr;

TEST_F(DragAndDropTest, aNoteDraggedToAnotherColumnAsksOnceForItsStatusAndMovesWhenItChanged)
{
    ASSERT_TRUE(pointer.isOpen());
    const qint64 id = postIssue(QStringLiteral("drag me"));
    ASSERT_GT(id, 0);
    openBoard();
    // An id in the column is not enough to start a drag; the pile must also have built a widget
    // for it, which it does for notes in view.
    ASSERT_TRUE(testkit::waitUntil([&] {
        return notesOf(IssueStatus::Backlog).contains(id)
            && pile(IssueStatus::Backlog)->findStickyNoteWidgetByTextMessageId(id);
    }));
    StickyNoteWidget *note = pile(IssueStatus::Backlog)->findStickyNoteWidgetByTextMessageId(id);

    // Over its own column: no drop, no request.
    const int before = received();
    StickyNotePile *backlog = pile(IssueStatus::Backlog);
    // The target is the lower middle of the same pile, 20 pixels above its bottom edge.
    dragNote(note, backlog->mapToGlobal(QPoint(backlog->width() / 2, backlog->height() - 20)));
    EXPECT_EQ(received(), before);
    EXPECT_TRUE(notesOf(IssueStatus::Backlog).contains(id));

    // Onto In Progress: one request with status 3; the note moves once the change is in.
    note = pile(IssueStatus::Backlog)->findStickyNoteWidgetByTextMessageId(id);
    // The widget was looked up again because the first drag or a refresh may have replaced it, and
    // the old pointer could then be dangling.
    ASSERT_NE(note, nullptr);
    StickyNotePile *inProgress = pile(IssueStatus::InProgress);
    dragNote(note, inProgress->mapToGlobal(inProgress->rect().center()));
    ASSERT_TRUE(testkit::waitUntil([&] { return received() == before + 1; }, 30000));
    ASSERT_TRUE(testkit::waitUntil([&] { return notesOf(IssueStatus::InProgress).contains(id); }, 30000));
    EXPECT_FALSE(notesOf(IssueStatus::Backlog).contains(id));
    EXPECT_EQ(alice->engine()->textMessageEngine()->findTextMessageByTextMessageId(id).properties().issueStatus(),
              IssueStatus::InProgress);
    // Leaves time for a second, unwanted request to arrive before the final count.
    testkit::processEventsFor(300);
    EXPECT_EQ(received(), before + 1);
}

TEST_F(DragAndDropTest, aStatusChangedByAnotherClientMovesTheNoteAfterTheRefresh)
{
    const qint64 id = postIssue(QStringLiteral("moved elsewhere"));
    ASSERT_GT(id, 0);
    openBoard();
    ASSERT_TRUE(testkit::waitUntil([&] { return notesOf(IssueStatus::Backlog).contains(id); }));
    // Sent straight from Bob's client without any board, so Alice's board can learn of it only
    // through the server.
    bob->network()->sendSystemTriggeredRequest(
        client_server_protocol::SetIssueStatusRequest(client_server_protocol::Request::nextRequestId(), id,
                                                      IssueStatus::ToVerify));
    ASSERT_TRUE(testkit::waitUntil([&] { return notesOf(IssueStatus::ToVerify).contains(id); }, 30000));
    EXPECT_FALSE(notesOf(IssueStatus::Backlog).contains(id));
    // The exact count relies on no other test leaving an issue in To Verify on the shared server.
    // A new test that does so would break this line.
    EXPECT_EQ(board->columnRack()->findColumnWidget(IssueStatus::ToVerify)->titleLabel()->text(),
              QStringLiteral("To Verify - 1"));
}

TEST_F(DragAndDropTest, eachProfilesBoardFollowsItsOwnSettings)
{
    const qint64 id = postIssue(QStringLiteral("seen by both"));
    ASSERT_GT(id, 0);
    openBoard();
    // A local object, so it is destroyed when the test body ends, before TearDown deletes the
    // client it uses.
    TaskBoardViewImpl bobsBoard(bob->viewContext(), nullptr);
    bobsBoard.setGeometry(0, 0, 1400, 700);
    bobsBoard.show();
    const auto columnsOf = [](const TaskBoardViewImpl &view) { return view.columnRack()->columnWidgets().size(); };
    // Without selected statuses a board shows its six columns, which is the starting point for
    // both clients.
    ASSERT_TRUE(testkit::waitUntil([&] { return notesOf(IssueStatus::Backlog).contains(id) && columnsOf(bobsBoard) == 6; }));

    TaskBoardConfig config = TaskBoardConfig::getFrom(alice->profile());
    config.m_selectedIssueStatuses = {IssueStatus::Done};
    config.saveTo(alice->profile());
    ASSERT_TRUE(testkit::waitUntil([&] { return columnsOf(*board) == 1; }));
    // Nothing should happen on Bob's board, so there is no condition to wait for; the pause gives
    // a change that wrongly spread to him time to show.
    testkit::processEventsFor(1200);
    EXPECT_EQ(columnsOf(bobsBoard), 6);
    EXPECT_TRUE(TaskBoardConfig::getFrom(bob->profile()).m_selectedIssueStatuses.isEmpty());
}

TEST_F(DragAndDropTest, aNoteDroppedOnAnotherProfilesBoardAsksThroughItsOwnProfile)
{
    ASSERT_TRUE(pointer.isOpen());
    const qint64 id = postIssue(QStringLiteral("across boards"));
    ASSERT_GT(id, 0);
    openBoard();
    // The boards are stacked without overlap: Alice's covers 0 to 480 and Bob's starts at 520. An
    // overlap could put the wrong window under the pointer, and the screen must be at least 1000
    // pixels high.
    board->setGeometry(0, 0, 1200, 480);
    TaskBoardViewImpl bobsBoard(bob->viewContext(), nullptr);
    bobsBoard.setGeometry(0, 520, 1200, 480);
    bobsBoard.show();
    // Looked up anew at each call, and null until Bob's board has built its columns.
    const auto bobsDone = [&]() -> StickyNotePile * {
        ColumnWidget *column = bobsBoard.columnRack()->findColumnWidget(IssueStatus::Done);
        return column ? column->pile() : nullptr;
    };
    ASSERT_TRUE(testkit::waitUntil([&] {
        return bobsDone() && bobsBoard.windowHandle() && bobsBoard.windowHandle()->isExposed()
            && pile(IssueStatus::Backlog) && pile(IssueStatus::Backlog)->findStickyNoteWidgetByTextMessageId(id);
    }));
    testkit::processEventsFor(300);
    StickyNoteWidget *note = pile(IssueStatus::Backlog)->findStickyNoteWidgetByTextMessageId(id);
    ASSERT_NE(note, nullptr);
    const int before = received();
    // The drag begins in Alice's window and ends in Bob's, so the drop is handled by a board that
    // belongs to another profile.
    dragNote(note, bobsDone()->mapToGlobal(bobsDone()->rect().center()));
    ASSERT_TRUE(testkit::waitUntil([&] { return received() == before + 1; }, 30000));
    ASSERT_TRUE(testkit::waitUntil([&] { return notesOf(IssueStatus::Done).contains(id); }, 30000));
    EXPECT_EQ(bob->engine()->textMessageEngine()->findTextMessageByTextMessageId(id).properties().issueStatus(),
              IssueStatus::Done);
}

} // namespace
