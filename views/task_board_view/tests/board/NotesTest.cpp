/*
 * Checks single sticky notes first and then the board popup around them. A note is made from an
 * issue id and the context and looks the issue up by that id, so issues are added to the engine
 * beforehand, except where a missing one is the subject. What a click or menu row asks for is
 * observed as showRoomWidgetRequested on the context. The popup tests open the board through
 * TaskBoardView::popup and then find its widgets by searching all widgets of the application.
 */
#include "BoardFixture.h"

#include "impl/column_rack/sticky_note_widget/ShowInRoomLabel.h"
#include "impl/column_rack/sticky_note_widget/StickyNoteContextMenu.h"
#include "impl/column_rack/sticky_note_widget/StickyNoteWidget.h"

#include "EntityAccents.h"
#include "TextMessageActions.h"
#include "ShowRoomWidgetSpec.h"
#include "TaskBoardView.h"
#include "config_sections/GeneralConfig.h"
#include "widgets/button/MAction.h"
#include "widgets/button/MButton.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWindow.h"

#include "testkit/WidgetClick.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using namespace task_board_test;

namespace {

class StickyNoteTest : public BoardFixture
{
protected:
    // A note of its own, at a note's usual size.
    std::unique_ptr<StickyNoteWidget> makeNote(qint64 id, QSize size = QSize(300, 180))
    {
        // The note is returned hidden and so without its children. The size is set before showing,
        // so the first layout already uses it.
        auto note = std::make_unique<StickyNoteWidget>(id, context(), nullptr);
        note->resize(size);
        return note;
    }

    // Shown, with its children laid out.
    static void show(StickyNoteWidget *note)
    {
        note->show();
        testkit::processEventsFor(20);
    }

    static QAction *deleteRow(const StickyNoteContextMenu &menu)
    {
        return menu.textMessageActions()->deleteTextMessageAction();
    }

    QList<ShowRoomWidgetSpec> specs(const QSignalSpy &spy) const
    {
        // Keeps the order of emission, so the tests can address a request by the index of the
        // click that caused it.
        QList<ShowRoomWidgetSpec> result;
        for (const QList<QVariant> &arguments : spy)
            result.append(arguments.at(0).value<ShowRoomWidgetSpec>());
        return result;
    }

    // The tool widget of the board that a popup of the context opened.
    ToolWidget *boardToolWidget() const
    {
        // The board is recognised by its content and not by its key, which passes over other tool
        // widgets. Null if no board is open.
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *tool = qobject_cast<ToolWidget *>(widget);
            if (tool && qobject_cast<TaskBoardViewImpl *>(tool->dialogWidget()))
                return tool;
        }
        return nullptr;
    }

    // Null until the board has built the note, so callers wait for it with settle. A note made by
    // makeNote with the same id would match as well, so the tests that use this make none.
    StickyNoteWidget *noteOnOpenBoard(qint64 id) const
    {
        for (QWidget *widget : QApplication::allWidgets()) {
            auto *note = qobject_cast<StickyNoteWidget *>(widget);
            if (note && note->textMessageId() == id)
                return note;
        }
        return nullptr;
    }

    // The mode is application-wide and not tied to a profile. The section is read, changed in one
    // field and saved, so its other settings stay as they are.
    void setViewMode(ViewMode mode)
    {
        GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
        general.m_viewMode = mode;
        general.saveTo(ApplicationConfig::global());
    }
};

TEST_F(StickyNoteTest, childrenAreBuiltOnlyWhenTheNoteIsShown)
{
    addIssues({{.id = 7, .room = DesignId}});
    auto note = makeNote(7);
    EXPECT_FALSE(note->isInitialized());
    EXPECT_TRUE(note->findChildren<QWidget *>().isEmpty());
    // No events are processed between show() and the checks, so the children have to be built
    // inside the call itself.
    note->show();
    ASSERT_TRUE(note->isInitialized());
    const auto *roomLine = note->findChild<ShowInRoomLabel *>();
    ASSERT_NE(roomLine, nullptr);
    EXPECT_EQ(roomLine->text(), QStringLiteral("7 Design"));
    // Direct children only, so that buttons nested in another child would not be counted.
    const QList<MButton *> buttons = note->findChildren<MButton *>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(buttons.size(), 3);
    for (const MButton *button : buttons)
        EXPECT_FALSE(button->isTextVisible());
}

TEST_F(StickyNoteTest, theTextAreaHoldsWholeLinesUnderTheChildren)
{
    QString longText;
    // Forty lines are more than any of the sizes below can hold, so the height of the area is set
    // by the note and not by the text.
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("line %1 with some words\n").arg(i);
    addIssues({{.id = 7, .text = longText}});
    for (const QSize size : {QSize(300, 180), QSize(240, 160), QSize(200, 97)}) {
        auto note = makeNote(7, size);
        show(note.get());
        ASSERT_TRUE(note->isInitialized());
        const QRect area = note->textRect();
        // For example, with lines of 17 and 100 usable pixels the area is 85 high: 85 % 17 is 0,
        // and the 15 pixels cut off are less than a line.
        const int lineHeight = note->fontMetrics().height();
        EXPECT_EQ(area.height() % lineHeight, 0) << size.width();
        EXPECT_LE(area.bottom(), note->contentsRect().bottom()) << size.width();
        for (const QWidget *child : note->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            EXPECT_GT(area.top(), child->geometry().bottom()) << size.width();
        // The cut drops less than one line.
        const int usable = note->contentsRect().bottom() - note->layout()->contentsMargins().bottom() - area.top() + 1;
        // QRect::bottom() is the last row inside the rectangle, which is why usable adds 1.
        EXPECT_LT(usable - area.height(), lineHeight) << size.width();
    }
}

TEST_F(StickyNoteTest, doubleClickAndRoomLineShowTheIssueOrItsDiscussion)
{
    addIssues({{.id = 7}, {.id = 8}});
    // Message 9 belongs to issue 8, given as its last argument, so issue 8 has a discussion and
    // issue 7 has none.
    addMessages({message(9, GeneralId, BobId, QStringLiteral("a comment"), 2000, 8)});
    QSignalSpy shown(context(), &ViewContext::showRoomWidgetRequested);

    auto plain = makeNote(7);
    show(plain.get());
    QTest::mouseDClick(plain.get(), Qt::LeftButton, {}, plain->rect().center());
    testkit::leftClick(plain->findChild<ShowInRoomLabel *>());
    auto discussed = makeNote(8);
    show(discussed.get());
    testkit::leftClick(discussed->findChild<ShowInRoomLabel *>());

    const QList<ShowRoomWidgetSpec> requests = specs(shown);
    ASSERT_EQ(requests.size(), 3);
    for (const ShowRoomWidgetSpec &spec : requests)
        EXPECT_EQ(spec.m_roomId, GeneralId);
    // Requests 0 and 1 are the double click and the room line of issue 7, which just scroll to the
    // issue. Request 2 is the room line of issue 8 and also asks for the discussion.
    EXPECT_EQ(requests.at(0).m_textMessageIdToScrollTo, 7);
    EXPECT_FALSE(requests.at(0).m_isOpenDiscussionIfPossibleRequired);
    EXPECT_EQ(requests.at(1).m_textMessageIdToScrollTo, 7);
    EXPECT_FALSE(requests.at(1).m_isOpenDiscussionIfPossibleRequired);
    EXPECT_EQ(requests.at(2).m_textMessageIdToScrollTo, 8);
    EXPECT_TRUE(requests.at(2).m_isOpenDiscussionIfPossibleRequired);
    EXPECT_EQ(requests.at(2).m_positionToOpenDiscussionAt, OpenDiscussionPosition::Top);
}

TEST_F(StickyNoteTest, onlyAUserWhoMayChangeTheIssueStartsADrag)
{
    // Alice's own issue, and Bob's in a room of Bob and Carol only.
    engine()->roomEngine()->createRoom(
        Room(3, RoomType::Public, QStringLiteral("Elsewhere"), RoomProperties(), 1000, 1000),
        UserToRoomRelationSet({UserToRoomRelation(BobId, 3, UserToRoomRelationProperties()),
                               UserToRoomRelation(CarolId, 3, UserToRoomRelationProperties())}));
    addIssues({{.id = 7, .author = AliceId}, {.id = 8, .author = BobId, .room = 3}});
    for (const auto &[id, allowed] : {std::pair{qint64(7), true}, std::pair{qint64(8), false}}) {
        auto note = makeNote(id);
        show(note.get());
        QSignalSpy started(note.get(), &StickyNoteWidget::dragStarted);
        // The move goes 30 pixels from here, past Qt's default drag distance of 10, so a drag that
        // does not start is due to the missing permission and not to a short move.
        const QPoint from(40, 60);
        QTest::mousePress(note.get(), Qt::LeftButton, {}, from);
        // Built by hand to look like a move during a drag: no button changed, but the left one is
        // still held.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(30, 0)), QPointF(note->mapToGlobal(from + QPoint(30, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(note.get(), &move);
        ASSERT_EQ(started.count(), allowed ? 1 : 0) << id;
        if (allowed) {
            EXPECT_EQ(started.at(0).at(0).toLongLong(), id);
            // The signal carries the point of the press, (40, 60), and not (70, 60), where the
            // move ended.
            EXPECT_EQ(started.at(0).at(1).toPoint(), from);
        }
        QTest::mouseRelease(note.get(), Qt::LeftButton, {}, from + QPoint(30, 0));
    }
}

TEST_F(StickyNoteTest, namesAreShownAsPlainText)
{
    addPublicRoom(3, QStringLiteral("<b>Bold</b> & co"));
    engine()->userEngine()->createUser(User(105, QStringLiteral("<i>eve</i>"), QStringLiteral("hash"),
                                            UserStatus::Active, false, UserProperties(), 1000, 1000));
    addIssues({{.id = 7, .author = 105, .room = 3}});
    auto note = makeNote(7);
    note->show();
    const auto *roomLine = note->findChild<ShowInRoomLabel *>();
    EXPECT_EQ(roomLine->text(), QStringLiteral("7 <b>Bold</b> & co"));
    QTextDocument tip;
    // Tool tips are rich text, so they are rendered before comparing. An escaped name comes back
    // as typed, while an unescaped <b>Bold</b> would come back as Bold.
    tip.setHtml(roomLine->toolTip());
    EXPECT_EQ(tip.toPlainText(), QStringLiteral("7 <b>Bold</b> & co"));
    bool creatorShown = false;
    // The creator's tip may sit on any child, so all tips but the room line's are tried.
    for (const QWidget *child : note->findChildren<QWidget *>()) {
        if (child->toolTip().isEmpty() || child == roomLine)
            continue;
        tip.setHtml(child->toolTip());
        creatorShown = creatorShown || tip.toPlainText() == QStringLiteral("Creator: <i>eve</i>");
    }
    EXPECT_TRUE(creatorShown);
}

TEST_F(StickyNoteTest, theMenuAccentsTheNoteOffersRowsByPermissionAndCopiesTheRawBody)
{
    // The body holds markup and a mention in its stored form. Both must reach the clipboard
    // unchanged, not as rendered text or a user name.
    const QString raw = QStringLiteral("<b>Fix</b> it, @user#%1").arg(BobId);
    addIssues({{.id = 7, .author = AliceId, .text = raw}, {.id = 8, .author = BobId}});
    auto note = makeNote(7);
    note->show();
    EntityAccents *accents = EntityAccents::instance(context());

    // The accent lasts as long as the menu exists, so the menu is deleted by hand below to see it
    // go.
    QPointer<StickyNoteContextMenu> own = new StickyNoteContextMenu(7, context(), note.get());
    EXPECT_TRUE(accents->isEntityAccented(EntityType::TextMessage, 7));
    EXPECT_EQ(own->showInRoomAction()->text(), QStringLiteral("Show in Room"));
    EXPECT_EQ(own->copyTextAction()->text(), QStringLiteral("Copy issue text"));
    ASSERT_NE(deleteRow(*own), nullptr);
    EXPECT_EQ(deleteRow(*own)->text(), QStringLiteral("Delete Issue"));
    EXPECT_TRUE(deleteRow(*own)->isVisible());

    // Text left from before shows whether the copy really wrote to the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("stale"));
    own->copyTextAction()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), raw);
    delete own.data();
    EXPECT_FALSE(accents->isEntityAccented(EntityType::TextMessage, 7));

    // Bob's issue in a room where Alice is no moderator: no Delete, the own rows stay.
    auto other = std::make_unique<StickyNoteContextMenu>(8, context(), note.get());
    ASSERT_NE(deleteRow(*other), nullptr);
    // A row that is not permitted exists but is hidden. QAction::isVisible() tells that without
    // the menu being open.
    EXPECT_FALSE(deleteRow(*other)->isVisible());
    EXPECT_TRUE(other->showInRoomAction()->isVisible() && other->showInRoomAction()->isEnabled());
    EXPECT_TRUE(other->copyTextAction()->isVisible() && other->copyTextAction()->isEnabled());
}

TEST_F(StickyNoteTest, copyingAMissingIssueLogsAndClearsTheClipboard)
{
    // No issue has this id; the note and its menu must still be constructible.
    auto note = makeNote(77);
    StickyNoteContextMenu menu(77, context(), note.get());
    QApplication::clipboard()->setText(QStringLiteral("stale"));
    // Starts just before the trigger, so what the constructors log is not captured.
    testkit::LogCapture log;
    menu.copyTextAction()->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    EXPECT_TRUE(log.containsSubstring(QStringLiteral("Text message not found by id = 77")));
}

TEST_F(StickyNoteTest, showInRoomClosesAnOverlaidBoardOnlyAndLeavesOtherOverlays)
{
    addIssues({{.id = 7}});
    setViewMode(ViewMode::Single);
    alice->mainWindow()->resize(1200, 800);
    alice->mainWindow()->show();
    // Another view's overlay, opened first (as the meetings view would be).
    QPointer<ToolWidget> other = ToolWidget::popup([] { return new QWidget; }, context()->mainWidget(),
                                                   ToolWidgetKey(QStringLiteral("meetings"), QStringLiteral("x")));
    TaskBoardView::popup(context());
    QPointer<ToolWidget> boardTool = boardToolWidget();
    ASSERT_TRUE(boardTool);
    // In Single mode the board is an overlay inside the main window, which is the case where Show
    // in Room has to close it.
    EXPECT_EQ(boardTool->window(), alice->mainWindow());
    ASSERT_TRUE(settle([&] { return noteOnOpenBoard(7) != nullptr; }));

    QSignalSpy shown(context(), &ViewContext::showRoomWidgetRequested);
    auto *menu = new StickyNoteContextMenu(7, context(), noteOnOpenBoard(7));
    menu->showInRoomAction()->trigger();
    EXPECT_EQ(shown.count(), 1);
    // The board goes away with a delay, so its destruction is awaited. The other overlay is
    // checked after that, when a wrong close would have had the same time to take effect.
    EXPECT_TRUE(testkit::waitUntil([&] { return boardTool.isNull(); }));
    EXPECT_FALSE(other.isNull());
    // Nothing else closes this overlay in the test, so it is removed here.
    delete other.data();
}

TEST_F(StickyNoteTest, aBoardInAToolWindowStaysOpen)
{
    addIssues({{.id = 7}});
    setViewMode(ViewMode::Split);
    alice->mainWindow()->show();
    TaskBoardView::popup(context());
    QPointer<ToolWidget> boardTool = boardToolWidget();
    ASSERT_TRUE(boardTool);
    // In Split mode the board gets a window of its own and does not cover the room, so it may stay
    // open.
    EXPECT_NE(qobject_cast<ToolWindow *>(boardTool->window()), nullptr);
    ASSERT_TRUE(settle([&] { return noteOnOpenBoard(7) != nullptr; }));

    auto *menu = new StickyNoteContextMenu(7, context(), noteOnOpenBoard(7));
    menu->showInRoomAction()->trigger();
    testkit::leftClick(noteOnOpenBoard(7)->findChild<ShowInRoomLabel *>());
    // A close would take effect later, so time has to pass before the board counts as still open.
    testkit::processEventsFor(200);
    EXPECT_FALSE(boardTool.isNull());
    // The board was meant to stay open and is removed with its window. The mode is then set back
    // because it is global and would carry over to later tests.
    delete boardTool->window();
    setViewMode(ViewMode::Single);
}

TEST_F(StickyNoteTest, aSecondPopupRaisesTheBoardOfItsProfile)
{
    alice->mainWindow()->show();
    TaskBoardView::popup(context());
    ToolWidget *first = boardToolWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->options().maximizePolicy == OverlayWidget::AlwaysMaximize);
    TaskBoardView::popup(context());
    // Counts boards in the whole application, so a second one is noticed wherever it was opened.
    int boards = 0;
    for (QWidget *widget : QApplication::allWidgets())
        boards += qobject_cast<TaskBoardViewImpl *>(widget) ? 1 : 0;
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Task Board"));
    EXPECT_EQ(TaskBoardView::captionText(), QStringLiteral("Task Board"));
    first->close();
}

} // namespace
