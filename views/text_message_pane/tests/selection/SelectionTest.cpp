// Selection across messages: the copied text, the entries following the list, pointer
// drags with auto-scroll, and single, double and triple clicks.

#include "../fixtures/PaneFixture.h"

#include "TextMessageTextExtractor.h"
#include "TextMessageWidgetNeeds.h"
#include "impl/text_message_stack_view/MappedPosition.h"
#include "impl/text_message_stack_view/MouseEventsHandler.h"

#include <QClipboard>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalSpy>

namespace text_message_pane_test {
namespace {

// Drives the pane's selection in three ways and reads the result back from the selection engine:
// by direct calls, by key sequences, and by mouse events sent to the viewport. Mouse events pass
// through the view's MouseEventsHandler, which turns viewport points into an item and a text
// position and updates the selection from there. Selection entries are addressed by item index
// while the tests mostly think in message ids, so ids are mapped through the view, and indexes
// shift when messages come or go. Auto-scroll depends on the fixture's clock, so time passes only
// when a test advances it. Two small tests at the end check the value types used for positions and
// entries.
class SelectionTest : public PaneFixture
{
protected:
    // "[time] author: text" as the copy writes it for one of several messages.
    static QString line(qint64 createdUtcMillis, const QString &author, const QString &text)
    {
        // The format is built from the system locale at run time, since a fixed pattern would
        // match on some machines only.
        const QLocale locale = QLocale::system();
        const QString format = locale.dateFormat(QLocale::ShortFormat) + u' ' + locale.timeFormat(QLocale::LongFormat);
        return u'[' + QDateTime::fromMSecsSinceEpoch(createdUtcMillis).toString(format) + QStringLiteral("] ")
            + author + QStringLiteral(": ") + text;
    }

    QString fullText(qint64 textMessageId) const
    {
        // The range 0, -1 means from the start to the end. Tests search this text for their
        // offsets instead of counting from the message body, because selection positions refer to
        // the whole extracted text.
        return text_message_view_kit::TextMessageTextExtractor(engine()).extractOverallText(
            engine()->textMessageEngine()->findTextMessageByTextMessageId(textMessageId), 0, -1);
    }

    // Sends the event straight to the viewport and returns once it is handled, so results can be
    // checked on the next line. No real pointer or mouse grab is involved, which also allows
    // points outside the viewport.
    void mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget *viewport = view()->viewport();
        QMouseEvent event(type, QPointF(at), QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
    }
    // The last two arguments are the button that caused the event and the buttons down after it. A
    // press therefore has left and left, a move no button and left, a release left and none; a
    // move without a held button would not be a drag.
    void press(const QPoint &at) { mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    void moveTo(const QPoint &at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void release(const QPoint &at) { mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

    // The viewport point just right of the cursor place of the text position, on its line.
    QPoint pointAt(qint64 textMessageId, int textPosition) const
    {
        TextMessageWidget *widget = messageWidget(textMessageId);
        if (!widget)
            return QPoint(-1, -1);
        // coordForTextPos answers in the widget's coordinates, while the mouse helpers expect
        // those of the viewport. Without a widget the result above is (-1, -1), which lies outside
        // the viewport and fails a rect().contains check.
        return widget->mapTo(view()->viewport(), widget->coordForTextPos(textPosition) + QPoint(2, 6));
    }
};

TEST_F(SelectionTest, CopiedTextOfOneOrSeveralMessages)
{
    // Placeholders and markup in texts and names are copied as they are.
    engine()->userEngine()->createUser(User(4, QStringLiteral("dave%1"), QStringLiteral("hash"), UserStatus::Active,
                                            false, UserProperties(), 1000, 1000));
    // Messages 1 and 2 share a day and 3 comes a day later, so the list has two date bars and a
    // selection from 1 to 3 has to cross one of them.
    store({{1, Noon, QStringLiteral("first message"), Bob},
           {2, Noon + Hour, QStringLiteral("50% of <b>%1</b> & %2"), 4},
           {3, Noon + Day, QStringLiteral("third day one"), Carol}});
    openPane();
    const int first = view()->indexOfTextMessageItem(1);
    const int last = view()->indexOfTextMessageItem(3);
    // Item indexes count the date bars too: message 1 is at index 1, message 2 at 2 and message 3
    // at 4.
    ASSERT_EQ(items(), (QStringList{bar(Noon), msg(1), msg(2), bar(Noon + Day), msg(3)}));
    const QString full1 = fullText(1);
    const QString full3 = fullText(3);
    ASSERT_TRUE(full1.endsWith(QStringLiteral("first message")));
    // "first " has six characters, so bodyStart + 6 is the start of "message", and a length of 7
    // covers exactly that word.
    const int bodyStart = full1.indexOf(QStringLiteral("first"));

    struct Case
    {
        const char *what;
        std::function<void()> select;
        QString expected;
    };
    // The lambdas capture by reference and run later in the loop, while the expected texts are
    // computed here. qint64(1) picks the overload that takes a message id; first and last are int
    // and go to the ones that take item indexes. A selection within one message yields bare text,
    // one over several puts time and author before each, and date bars add nothing.
    const QList<Case> cases = {
        {"nothing", [&] { selection()->clearSelection(); }, QString()},
        {"part of one message: the bare text",
         [&] { selection()->setSelection(qint64(1), bodyStart + 6, 7); }, QStringLiteral("message")},
        {"one whole message", [&] { selection()->setSelection(first, 0, -1); }, full1},
        {"an empty range", [&] { selection()->setSelection(first, 3, 0); }, QString()},
        {"from the middle of one to the middle of another, across a date bar",
         [&] { selection()->setSelection(first, bodyStart + 6, last, full3.indexOf(QStringLiteral(" one"))); },
         line(Noon, QStringLiteral("bob"), QStringLiteral("message")) + u'\n'
             + line(Noon + Hour, QStringLiteral("dave%1"), fullText(2)) + u'\n'
             + line(Noon + Day, QStringLiteral("carol"), full3.left(full3.indexOf(QStringLiteral(" one"))))},
        {"select all", [&] { selection()->selectAll(); },
         line(Noon, QStringLiteral("bob"), full1) + u'\n' + line(Noon + Hour, QStringLiteral("dave%1"), fullText(2))
             + u'\n' + line(Noon + Day, QStringLiteral("carol"), full3)},
    };
    // Expected and actual text both come from the extractor, so a placeholder replaced in both
    // would go unnoticed. This check pins the raw text itself.
    ASSERT_TRUE(fullText(2).contains(QStringLiteral("50% of <b>%1</b> & %2")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.select();
        EXPECT_EQ(selection()->selectedText(), c.expected);
        // Copy puts the same text on the clipboard.
        QApplication::clipboard()->setText(QStringLiteral("stale"));
        // The stale text shows that the key really wrote the clipboard. With nothing selected, the
        // clipboard ends up empty and does not keep the old text.
        QTest::keySequence(view()->viewport(), QKeySequence::Copy);
        EXPECT_EQ(QApplication::clipboard()->text(), c.expected);
    }
    // Select All by key selects every item.
    selection()->clearSelection();
    QTest::keySequence(view()->viewport(), QKeySequence::SelectAll);
    // Relies on "select all" being the last entry in cases.
    EXPECT_EQ(selection()->selectedText(), cases.last().expected);

    // A message that left the engine is skipped.
    {
        // With the engine's signals blocked, the pane is not told of the removal and keeps a
        // selected item whose message is gone. The braces end the blocking before the text is
        // read.
        const QSignalBlocker blocker(engine());
        remove(2);
    }
    EXPECT_EQ(selection()->selectedText(),
              line(Noon, QStringLiteral("bob"), full1) + u'\n' + line(Noon + Day, QStringLiteral("carol"), full3));
}

TEST_F(SelectionTest, EntriesFollowTheListAndEditsClearOnlyTheirMessage)
{
    store({{10, Noon, QStringLiteral("ten")}, {20, Noon + Hour, QStringLiteral("twenty")},
           {30, Noon + Day, QStringLiteral("thirty")}});
    openPane();
    selection()->selectAll();
    // A new day in the middle and a removed one keep entries parallel to the items; the
    // new items come unselected.
    store({15, Noon - Hour + Day / 2, QStringLiteral("fifteen")});
    // Message 15 lies eleven hours after Noon, so it goes between 20 at one hour and 30 at a full
    // day. Its insertion moves the item of 30 to a higher index, and the entry of 30 must move
    // along with it.
    settle();
    EXPECT_TRUE(pileIsConsistent());
    EXPECT_FALSE(selection()->isMessageHasSelection(15));
    EXPECT_TRUE(selection()->isMessageHasSelection(10));
    EXPECT_TRUE(selection()->isMessageHasSelection(30));
    // Removing the first message shifts the later items down, the opposite case to the insertion
    // above.
    remove(10);
    settle();
    EXPECT_TRUE(pileIsConsistent());
    EXPECT_TRUE(selection()->isMessageHasSelection(20));

    // An edit clears that message's part only, and says so once.
    QSignalSpy changed(selection(), &SelectionEngine::selectionChanged);
    // This is a local copy; the engine sees the new text and the raised modification time only
    // with updateTextMessage.
    TextMessage edited = engine()->textMessageEngine()->findTextMessageByTextMessageId(20);
    edited.setText(QStringLiteral("twenty, edited"));
    edited.setLastModifiedUtcMillis(edited.lastModifiedUtcMillis() + 1);
    engine()->textMessageEngine()->updateTextMessage(edited);
    EXPECT_FALSE(selection()->isMessageHasSelection(20));
    EXPECT_TRUE(selection()->isMessageHasSelection(30));
    EXPECT_EQ(changed.count(), 1);
    // An edit of a message without a selection changes nothing.
    engine()->textMessageEngine()->updateTextMessage(edited);
    // Message 20 lost its selection with the first edit, so there is nothing left to clear and no
    // second signal.
    EXPECT_EQ(changed.count(), 1);

    // The widgets read their part through their needs object.
    TextMessageWidget *widget = messageWidget(30);
    ASSERT_NE(widget, nullptr);
    auto *needs = widget->findChild<TextMessageWidgetNeeds *>();
    ASSERT_NE(needs, nullptr);
    // -5 is neither a start nor a length that can come back, and all starts as false, so an output
    // left unwritten fails the checks below.
    int start = -5;
    int length = -5;
    bool all = false;
    needs->getSelection(&start, &length, &all);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(length, -1);
    EXPECT_TRUE(all);
    // Each output pointer may be null when the caller does not need that value.
    needs->getSelection(nullptr, nullptr, nullptr);
    EXPECT_TRUE(needs->hasSelection());
    // Writing through the needs object ends up in the shared selection engine, under the item
    // index that message 30 has now, after the insertion and the removal.
    needs->setSelection(2, 3);
    EXPECT_EQ(selection()->getMessageSelection(30), ItemSelection(view()->indexOfTextMessageItem(30), 2, 3));
    EXPECT_FALSE(selection()->isMessageHasSelection(15));
    EXPECT_EQ(needs->selectedText(), selection()->selectedText());
    // A message without an item: the invalid entry.
    EXPECT_EQ(selection()->getMessageSelection(999), ItemSelection());
}

TEST_F(SelectionTest, DraggingSelectsFromPressToPointerInEitherDirection)
{
    store({{1, Noon, QStringLiteral("alpha bravo charlie")}, {2, Noon + Hour, QStringLiteral("delta echo foxtrot")},
           {3, Noon + 2 * Hour, QStringLiteral("golf hotel india")}});
    openPane();
    const QString full1 = fullText(1);
    const QString full3 = fullText(3);
    const int bravo = full1.indexOf(QStringLiteral("bravo"));
    const int hotel = full3.indexOf(QStringLiteral("hotel"));
    const QPoint from = pointAt(1, bravo);
    const QPoint to = pointAt(3, hotel);
    // Both points must be visible, since a point beyond an edge would start auto-scroll and change
    // what the drag covers.
    ASSERT_TRUE(view()->viewport()->rect().contains(from));
    ASSERT_TRUE(view()->viewport()->rect().contains(to));

    // The stop halfway makes the selection grow in two steps, so the final range must not depend
    // on the moves before it. The press clears the previous selection, which keeps successive
    // drags independent.
    const auto drag = [&](const QPoint &a, const QPoint &b) {
        press(a);
        moveTo((a + b) / 2);
        moveTo(b);
        release(b);
        return selection()->selectedText();
    };
    const QString down = drag(from, to);
    // The range starts with the character at the upper point and ends before the one at the lower
    // point: "bravo charlie" from message 1, all of message 2, and "golf " from message 3.
    EXPECT_TRUE(down.startsWith(line(Noon, QStringLiteral("bob"), full1.mid(bravo)))) << down.toStdString();
    EXPECT_TRUE(down.endsWith(line(Noon + 2 * Hour, QStringLiteral("bob"), full3.left(hotel)))) << down.toStdString();
    const QList<ItemSelection> downEntries = selection()->itemSelections();
    const QString up = drag(to, from);
    EXPECT_EQ(up, down);
    // Equal text could still hide different entries, for example on a date bar, so the entries are
    // compared as well.
    EXPECT_EQ(selection()->itemSelections(), downEntries);

    // Within one message: the bare text, in either direction.
    const int charlie = full1.indexOf(QStringLiteral("charlie"));
    // The range runs from the b of "bravo" up to but not including the c of "charlie", so the
    // space between them belongs to it.
    EXPECT_EQ(drag(pointAt(1, bravo), pointAt(1, charlie)), QStringLiteral("bravo "));
    EXPECT_EQ(drag(pointAt(1, charlie), pointAt(1, bravo)), QStringLiteral("bravo "));

    // A press clears any selection; a press outside every item selects nothing on drag.
    selection()->selectAll();
    // Five pixels right of the viewport there is no item, so the press position stays invalid. The
    // later move to a point over message 3 then has no start to select from.
    press(QPoint(view()->viewport()->width() + 5, 5));
    EXPECT_FALSE(selection()->hasSelection());
    EXPECT_FALSE(view()->mouseEventsHandler()->pressPosition().isValid());
    moveTo(to);
    release(to);
    EXPECT_FALSE(selection()->hasSelection());
}

TEST_F(SelectionTest, HoldingThePointerBeyondAnEdgeScrollsByItsDistanceEveryTick)
{
    store(manyMessages(60));
    openPane();
    // Starting in the middle leaves room to scroll down before the end is reached.
    view()->setVerticalOffset(view()->maxVerticalOffset() / 2);
    settle();
    QWidget *viewport = view()->viewport();
    const int h = viewport->height();
    const QPoint start(viewport->width() / 2, h / 3);
    press(start);
    ASSERT_TRUE(view()->mouseEventsHandler()->pressPosition().isValid());
    // The step equals the distance below the viewport: y is h + 30, so each tick scrolls by 30.
    moveTo(QPoint(start.x(), h + 30));
    EXPECT_TRUE(view()->mouseEventsHandler()->isAutoScrolling());
    EXPECT_EQ(view()->mouseEventsHandler()->verticalAutoScrollStep(), 30);

    // The top of an item minus the vertical offset is its place in the viewport. Following one
    // item this way measures the scrolling as the user sees it: one interval on the clock is one
    // tick and lowers the value by 30.
    const int anchor = view()->itemIndexAtViewportCoord(QPoint(start.x(), h / 2));
    const int anchorTop = view()->itemAt(anchor)->top() - view()->verticalOffset();
    clock->advance(MouseEventsHandler::AutoScrollIntervalMillis);
    // The content moved up by 30 pixels, and the selection reaches the item at the bottom edge.
    EXPECT_EQ(view()->itemAt(anchor)->top() - view()->verticalOffset(), anchorTop - 30);
    // h - 1 is the last pixel row inside the viewport. The pointer itself is below it, so the
    // selection has to end at the item shown there.
    const int bottomItem = view()->itemIndexAtViewportCoord(QPoint(start.x(), h - 1));
    // Entries run in item order, so the last one with a selection wins; -1 remains if there is
    // none.
    int lastSelected = -1;
    for (const ItemSelection &entry : selection()->itemSelections()) {
        if (entry.hasSelection())
            lastSelected = entry.itemIndex();
    }
    EXPECT_EQ(lastSelected, bottomItem);

    // Far below the edge the step is bounded; at the end nothing scrolls.
    moveTo(QPoint(start.x(), h + 5000));
    EXPECT_EQ(view()->mouseEventsHandler()->verticalAutoScrollStep(), MouseEventsHandler::MaxAutoScrollStep);
    // The limit of 40 ticks keeps the loop finite if scrolling stops early, and the assertion
    // after it tells that case from a reached bottom.
    for (int i = 0; i < 40 && !atBottom(); ++i)
        clock->advance(MouseEventsHandler::AutoScrollIntervalMillis);
    ASSERT_TRUE(atBottom());
    const int bottom = view()->verticalOffset();
    // The pointer is still far below the edge here, so this tick would scroll further if the end
    // did not hold it.
    clock->advance(MouseEventsHandler::AutoScrollIntervalMillis);
    EXPECT_EQ(view()->verticalOffset(), bottom);

    // Back inside, the auto-scroll stops; the release ends the drag.
    moveTo(QPoint(start.x(), h / 2));
    // Coming back inside stops the scrolling while the button is still held; the selection made so
    // far survives both this and the release.
    EXPECT_FALSE(view()->mouseEventsHandler()->isAutoScrolling());
    release(QPoint(start.x(), h / 2));
    EXPECT_FALSE(view()->mouseEventsHandler()->isAutoScrolling());
    EXPECT_TRUE(selection()->hasSelection());
}

TEST_F(SelectionTest, QuickClicksAtOneSpotAreSingleDoubleAndTripleClicks)
{
    store({{1, Noon, QStringLiteral("alpha bravo charlie")}, {2, Noon + Hour, QStringLiteral("last")}});
    openPane();
    const QString full = fullText(1);
    // Two characters into "bravo" the point is inside the word, so the double click has to extend
    // the selection in both directions.
    const QPoint at = pointAt(1, full.indexOf(QStringLiteral("bravo")) + 2);
    QSignalSpy clicked(viewContext(), &ViewContext::textMessageClicked);
    // Only a press and a release are sent, without a double-click event, so the handler has to
    // recognise repeated clicks from the presses themselves.
    const auto click = [&](const QPoint &p) {
        press(p);
        release(p);
    };

    click(at);
    EXPECT_EQ(view()->mouseEventsHandler()->clickCount(), 1);
    // Fatal on purpose, since first() on an empty spy is not allowed. The first argument of the
    // signal is the message id.
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.first().first().toLongLong(), 1);
    EXPECT_FALSE(selection()->hasSelection());

    // The second click selects the word around the point, the third the full text of the message.
    click(at);
    EXPECT_EQ(view()->mouseEventsHandler()->clickCount(), 2);
    EXPECT_EQ(selection()->selectedText(), QStringLiteral("bravo"));

    click(at);
    EXPECT_EQ(view()->mouseEventsHandler()->clickCount(), 3);
    EXPECT_EQ(selection()->selectedText(), full);

    // A fourth quick click starts again.
    click(at);
    EXPECT_EQ(view()->mouseEventsHandler()->clickCount(), 1);
    // Four clicks gave two signals: only those counted as a first click, here the first and the
    // fourth, report the message as clicked.
    EXPECT_EQ(clicked.count(), 2);

    // Moving between press and release is no click; another spot starts a new count.
    press(at);
    // Three pixels of movement with the button down are enough to make this a drag, so the signal
    // count stays at 2.
    moveTo(at + QPoint(3, 0));
    release(at + QPoint(3, 0));
    EXPECT_EQ(clicked.count(), 2);
    // This click is at the spot of the last press plus three pixels and counts as 1, so a shift
    // that small already separates it from the earlier clicks.
    click(at + QPoint(3, 0));
    EXPECT_EQ(view()->mouseEventsHandler()->clickCount(), 1);
    EXPECT_EQ(clicked.count(), 3);
}

// Item index decides the order first and text position second: position 7 comes before 8 in item
// 2, and both come before position 0 in item 3. The order is strict, so a position is not before
// itself. The six-number constructor takes the same values as the one with two points.
TEST(MappedPositionTest, OrderEqualityAndDebugText)
{
    const MappedPosition a(2, 1, 100, 5, 6, 7);
    const MappedPosition sameItemLater(2, QPoint(1, 100), QPoint(5, 6), 8);
    const MappedPosition laterItem(3, 0, 0, 0, 0, 0);
    EXPECT_TRUE(a.isBefore(sameItemLater));
    EXPECT_FALSE(sameItemLater.isBefore(a));
    EXPECT_TRUE(sameItemLater.isBefore(laterItem));
    EXPECT_FALSE(a.isBefore(a));
    EXPECT_EQ(a, MappedPosition(2, QPoint(1, 100), QPoint(5, 6), 7));
    // Equality is finer than the order: a difference of one pixel in either point makes positions
    // unequal although item and text position agree.
    EXPECT_NE(a, MappedPosition(2, QPoint(1, 101), QPoint(5, 6), 7));
    EXPECT_NE(a, MappedPosition(2, QPoint(1, 100), QPoint(5, 7), 7));

    // The QDebug temporary ends with its statement, so everything is written to out before it is
    // returned. nospace() keeps separating blanks out of the compared text.
    const auto text = [](const MappedPosition &p) {
        QString out;
        QDebug(&out).nospace() << p;
        return out;
    };
    EXPECT_EQ(text(MappedPosition()), QStringLiteral("MappedPosition(invalid)"));
    EXPECT_EQ(text(a), QStringLiteral("MappedPosition(itemIndex=2, offset=(1, 100), itemWidgetPos=(5, 6), textPosition=7)"));
}

// Selecting all is no separate state but start 0 with length -1, where -1 means up to the end.
// Start 1 with length -1 is a selection yet not a full one, and an entry with item index -1 has no
// selection whatever its range.
TEST(ItemSelectionTest, SelectAllFollowsStartAndLength)
{
    EXPECT_TRUE(ItemSelection(0, true).isSelectAll());
    EXPECT_EQ(ItemSelection(0, true).length(), -1);
    EXPECT_FALSE(ItemSelection(0, false).hasSelection());
    EXPECT_TRUE(ItemSelection(1, 0, -1).isSelectAll());
    EXPECT_FALSE(ItemSelection(1, 1, -1).isSelectAll());
    EXPECT_TRUE(ItemSelection(1, 1, -1).hasSelection());
    EXPECT_FALSE(ItemSelection(-1, 0, -1).hasSelection());
    // setSelectAll and clear replace the range 3, 2 and leave the item index 4 alone, so the entry
    // still belongs to its item.
    ItemSelection s(4, 3, 2);
    s.setSelectAll();
    EXPECT_EQ(s, ItemSelection(4, true));
    s.clear();
    EXPECT_EQ(s, ItemSelection(4, false));
}

} // namespace
} // namespace text_message_pane_test
