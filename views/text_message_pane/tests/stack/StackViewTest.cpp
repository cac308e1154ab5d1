// The message list: its items against the engine's messages as they are built, created
// and deleted, pinning to the bottom, scrolling to a message, and lazy widgets.

#include "../fixtures/PaneFixture.h"

#include "TextMessageTextExtractor.h"
#include "impl/AnimatedWidgetHighlighter.h"

#include "testkit/LogCapture.h"

#include <functional>

#include <climits>
#include <ctime>

namespace text_message_pane_test {
namespace {

class StackViewTest : public PaneFixture
{
};

TEST_F(StackViewTest, BuildsOneBarPerLocalDayAboveItsMessages)
{
    // The last millisecond of a day and the first of the next fall under different bars.
    const qint64 midnight = Noon + 12 * Hour;
    store({{1, Noon}, {2, Noon + Hour}, {3, midnight - 1}, {4, midnight}, {5, Noon + 3 * Day}, {6, Noon + 3 * Day}});
    openPane();
    EXPECT_EQ(items(), (QStringList{bar(Noon), msg(1), msg(2), msg(3), bar(midnight), msg(4), bar(Noon + 3 * Day),
                                    msg(5), msg(6)}));
    EXPECT_TRUE(pileIsConsistent());
    // A new pane opens at its newest message.
    EXPECT_TRUE(atBottom());
    EXPECT_TRUE(itemRect(6).intersects(view()->viewport()->rect()));
}

TEST_F(StackViewTest, DaysAreLocalDays)
{
    // In UTC+13 (Auckland in November) 10:00 UTC is 23:00 and 12:00 UTC is 01:00 of the next day.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Pacific/Auckland");
    tzset();
    store({{1, Noon - 2 * Hour}, {2, Noon}, {3, Noon + Hour}});
    openPane();
    EXPECT_EQ(items(), (QStringList{QStringLiteral("bar 2023-11-14"), msg(1), QStringLiteral("bar 2023-11-15"), msg(2),
                                    msg(3)}));
    qputenv("TZ", zone);
    tzset();
}

TEST_F(StackViewTest, EmptyRoomHasNoItemsAndNoReadingPosition)
{
    openPane();
    EXPECT_EQ(view()->itemCount(), 0);
    qint64 id = 77;
    int offset = 88;
    EXPECT_TRUE(pane->findFirstVisibleTextMessage(&id, &offset));
    EXPECT_EQ(id, 77);
    EXPECT_EQ(offset, 88);
    // The first message of an empty list comes with its bar.
    store({5, Noon});
    settle();
    EXPECT_EQ(items(), (QStringList{bar(Noon), msg(5)}));
    EXPECT_TRUE(pileIsConsistent());
}

// Each step changes the room's messages; the list follows without a rebuild.
TEST_F(StackViewTest, FollowsCreatedAndDeletedMessages)
{
    const qint64 d1 = Noon;
    const qint64 d2 = Noon + Day;
    const qint64 d3 = Noon + 2 * Day;
    store({{10, d1}, {20, d1 + Hour}, {30, d3}});
    openPane();
    ASSERT_EQ(items(), (QStringList{bar(d1), msg(10), msg(20), bar(d3), msg(30)}));

    struct Step
    {
        const char *what;
        std::function<void()> change;
        QStringList expected;
    };
    const QList<Step> steps = {
        {"append on the last day", [&] { store({40, d3 + Hour}); },
         {bar(d1), msg(10), msg(20), bar(d3), msg(30), msg(40)}},
        {"append on a new day", [&] { store({50, d3 + Day}); },
         {bar(d1), msg(10), msg(20), bar(d3), msg(30), msg(40), bar(d3 + Day), msg(50)}},
        {"prepend on the top day goes under its bar", [&] { store({5, d1 - Hour}); },
         {bar(d1), msg(5), msg(10), msg(20), bar(d3), msg(30), msg(40), bar(d3 + Day), msg(50)}},
        {"prepend on an earlier day gets a bar of its own", [&] { store({3, d1 - Day}); },
         {bar(d1 - Day), msg(3), bar(d1), msg(5), msg(10), msg(20), bar(d3), msg(30), msg(40), bar(d3 + Day),
          msg(50)}},
        {"insert of another day between two of one day splits it", [&] { store({15, d2}); },
         {bar(d1 - Day), msg(3), bar(d1), msg(5), msg(10), bar(d2), msg(15), bar(d1), msg(20), bar(d3), msg(30),
          msg(40), bar(d3 + Day), msg(50)}},
        {"insert of the next bar's day takes that bar's place", [&] { store({25, d3 - Hour}); },
         {bar(d1 - Day), msg(3), bar(d1), msg(5), msg(10), bar(d2), msg(15), bar(d1), msg(20), bar(d3), msg(25),
          msg(30), msg(40), bar(d3 + Day), msg(50)}},
        {"delete one of a day's messages keeps the bar", [&] { remove(30); },
         {bar(d1 - Day), msg(3), bar(d1), msg(5), msg(10), bar(d2), msg(15), bar(d1), msg(20), bar(d3), msg(25),
          msg(40), bar(d3 + Day), msg(50)}},
        {"delete a day's only message removes its bar", [&] { remove(15); },
         {bar(d1 - Day), msg(3), bar(d1), msg(5), msg(10), bar(d1), msg(20), bar(d3), msg(25), msg(40),
          bar(d3 + Day), msg(50)}},
        {"delete the last item's day removes the trailing bar", [&] { remove(50); },
         {bar(d1 - Day), msg(3), bar(d1), msg(5), msg(10), bar(d1), msg(20), bar(d3), msg(25), msg(40)}},
        {"delete a whole day", [&] { remove(25); remove(40); },
         {bar(d1 - Day), msg(3), bar(d1), msg(5), msg(10), bar(d1), msg(20)}},
        {"delete the first message and its bar", [&] { remove(3); },
         {bar(d1), msg(5), msg(10), bar(d1), msg(20)}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        settle();
        EXPECT_EQ(items(), step.expected);
        // Widgets exist only for items in view.
        for (int i = 0; i < view()->itemCount(); ++i)
            EXPECT_TRUE(view()->itemAt(i)->widget() == nullptr || view()->itemAt(i)->isInViewport());
    }
}

TEST_F(StackViewTest, OneCreatedEventOfSeveralMessagesInDescendingOrderYieldsAscendingItems)
{
    store({{10, Noon}, {20, Noon + Day}});
    openPane();
    // 13 and 12 go between 10 and 20 on day one, 30 and 25 after 20 on day two, 1 on top.
    store({{30, Noon + Day + 2 * Hour}, {25, Noon + Day + Hour}, {13, Noon + 2 * Hour}, {12, Noon + Hour},
           {1, Noon - Day}});
    settle();
    EXPECT_EQ(items(), (QStringList{bar(Noon - Day), msg(1), bar(Noon), msg(10), msg(12), msg(13), bar(Noon + Day),
                                    msg(20), msg(25), msg(30)}));
    EXPECT_TRUE(pileIsConsistent());
}

TEST_F(StackViewTest, CommentsShowOnlyInTheirDiscussion)
{
    store({{10, Noon}, {20, Noon + Hour}});
    openPane();
    testkit::LogCapture log;
    store({{21, Noon + 2 * Hour, QStringLiteral("a comment"), Carol, 10}});
    // A message of another room changes neither pane.
    store({{22, Noon + 2 * Hour, QStringLiteral("elsewhere"), Bob, 0, Other}});
    settle();
    EXPECT_EQ(items(), (QStringList{bar(Noon), msg(10), msg(20)}));
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join(u'\n').toStdString();

    // The discussion pane of 10 shows the top message and its comments.
    openPane(10);
    EXPECT_EQ(items(), (QStringList{bar(Noon), msg(10), msg(21)}));
    store({{23, Noon + Day, QStringLiteral("next day"), Bob, 10}});
    store({{24, Noon + Day, QStringLiteral("other discussion"), Bob, 20}});
    settle();
    EXPECT_EQ(items(), (QStringList{bar(Noon), msg(10), msg(21), bar(Noon + Day), msg(23)}));
    EXPECT_TRUE(pileIsConsistent());
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join(u'\n').toStdString();
}

TEST_F(StackViewTest, MessageCreatedAgainKeepsItsOneItem)
{
    store({{10, Noon}, {20, Noon + Hour}});
    openPane();
    // A second created event for a stored message (as a repeated synchronisation may bring).
    engine()->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(message({10, Noon})));
    const TextMessagesCreatedEngineEvent again(TextMessageSet(message({10, Noon})), false);
    view()->onEngineEvent(again);
    settle();
    EXPECT_EQ(items(), (QStringList{bar(Noon), msg(10), msg(20)}));
}

TEST_F(StackViewTest, NewMessageKeepsABottomViewAtTheBottomAndAScrolledViewWhereItWas)
{
    store(manyMessages(40));
    openPane();
    ASSERT_GT(view()->maxVerticalOffset(), 1000);
    ASSERT_TRUE(atBottom());

    store({100, Noon + Day * 2, QStringLiteral("the newest")});
    settle();
    EXPECT_TRUE(atBottom());
    const QRect newest = itemRect(100);
    EXPECT_TRUE(view()->viewport()->rect().contains(newest)) << newest.y() << " " << newest.height();

    view()->setVerticalOffset(view()->maxVerticalOffset() - 600);
    settle();
    const int offset = view()->verticalOffset();
    const QRect before = itemRect(30);
    store({101, Noon + Day * 2 + Hour, QStringLiteral("another")});
    remove(5);
    settle();
    EXPECT_FALSE(atBottom());
    // What the user reads stays in place; an item deleted far above moves nothing on screen.
    EXPECT_EQ(itemRect(30).top(), before.top()) << offset << " " << view()->verticalOffset();
}

TEST_F(StackViewTest, AViewShowingEveryMessageKeepsTheNewestInSightWhenItShrinks)
{
    // A tab bar or a window made lower takes height from a room whose messages all fit.
    store(manyMessages(6));
    openPane();
    ASSERT_EQ(view()->maxVerticalOffset(), 0);
    pane->resize(600, 250);
    settle();
    ASSERT_GT(view()->maxVerticalOffset(), 0);
    EXPECT_TRUE(atBottom());
    EXPECT_TRUE(view()->viewport()->rect().contains(itemRect(6))) << itemRect(6).y();
    store({100, Noon + Day, QStringLiteral("the newest")});
    settle();
    EXPECT_TRUE(view()->viewport()->rect().contains(itemRect(100))) << itemRect(100).y();

    // Scrolled to its first message, a view that shrinks keeps that message at the top.
    view()->setVerticalOffset(0);
    settle();
    pane->resize(600, 200);
    settle();
    EXPECT_EQ(view()->verticalOffset(), 0);
}

TEST_F(StackViewTest, DeletingTheNewestMessageKeepsABottomViewAtTheBottom)
{
    store(manyMessages(40));
    openPane();
    remove(40);
    settle();
    EXPECT_TRUE(atBottom());
    EXPECT_TRUE(view()->viewport()->rect().contains(itemRect(39)));
}

TEST_F(StackViewTest, ScrollingToAMessageLandsItBelowTheTopMargin)
{
    store(manyMessages(60));
    openPane();

    // Out of view: its top lands 50 dip (50 pixels at 96 DPI) below the viewport's top.
    pane->scrollToTextMessage(3);
    settle();
    EXPECT_EQ(itemRect(3).top(), 50);
    ASSERT_NE(messageWidget(3), nullptr);
    EXPECT_FALSE(messageWidget(3)->findChildren<AnimatedWidgetHighlighter *>().isEmpty());

    // Already inside the band: nothing moves.
    const int offset = view()->verticalOffset();
    pane->scrollToTextMessage(4);
    settle();
    EXPECT_EQ(view()->verticalOffset(), offset);

    // A fixed margin puts its top exactly there, also when it is in view.
    pane->scrollToTextMessage(4, -1, 7, true);
    settle();
    EXPECT_EQ(itemRect(4).top(), 7);
    // The reading position is the message at the top edge, here the one above, partly hidden.
    qint64 id = 0;
    int top = 0;
    EXPECT_TRUE(pane->findFirstVisibleTextMessage(&id, &top));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(top, itemRect(3).top());
    EXPECT_LT(top, 0);
    pane->scrollToTextMessage(4, -1, 0, true);
    settle();
    EXPECT_TRUE(pane->findFirstVisibleTextMessage(&id, &top));
    EXPECT_EQ(id, 4);
    EXPECT_EQ(top, 0);

    // A message the list does not hold changes nothing.
    const int before = view()->verticalOffset();
    pane->scrollToTextMessage(9999);
    EXPECT_EQ(view()->verticalOffset(), before);

    pane->scrollUp();
    EXPECT_EQ(view()->verticalOffset(), 0);
    pane->scrollDown();
    EXPECT_TRUE(atBottom());
}

TEST_F(StackViewTest, ScrollingToATextPositionBringsItsLineBelowTheMargin)
{
    QStringList lines;
    for (int i = 0; i < 80; ++i)
        lines << QStringLiteral("line %1").arg(i, 2, 10, QLatin1Char('0'));
    store({1, Noon, lines.join(u'\n')});
    store(manyMessages(20, 2));
    openPane();
    view()->setVerticalOffset(0);
    settle();
    TextMessageWidget *widget = messageWidget(1);
    ASSERT_NE(widget, nullptr);
    ASSERT_GT(itemRect(1).height(), 2 * view()->viewport()->height()) << "the message must be taller than the view";
    // A position far down in the message, below the view.
    const int position = widget->textPositionAt(QPoint(widget->width() / 3, widget->height() * 7 / 10), Qt::FuzzyHit);
    ASSERT_GT(widget->mapTo(view()->viewport(), widget->textRect(position, 1).topLeft()).y(),
              view()->viewport()->height());

    pane->scrollToTextMessage(1, position, INT_MIN, false);
    settle();
    widget = messageWidget(1);
    ASSERT_NE(widget, nullptr);
    const int lineTop = widget->mapTo(view()->viewport(), widget->textRect(position, 1).topLeft()).y();
    EXPECT_EQ(lineTop, 80);
}

TEST_F(StackViewTest, ScrollingToAnAttachmentBringsItIntoTheBandAndFlashesIt)
{
    store({1, Noon, QStringLiteral("the report is attached")});
    engine()->attachmentEngine()->createAttachment(
        Attachment(500, 1, Design, AttachmentState::ReadyForDownloadFromServerToClient, QStringLiteral("report.pdf"),
                   10, QByteArray(32, 'c'), AttachmentProperties(), Noon, Noon),
        true);
    store(manyMessages(40, 2));
    openPane();
    ASSERT_FALSE(itemRect(1).intersects(view()->viewport()->rect()));

    testkit::LogCapture log;
    pane->scrollToAttachment(1, 500);
    settle();
    TextMessageWidget *widget = messageWidget(1);
    ASSERT_NE(widget, nullptr);
    QWidget *attachment = widget->attachmentWidget(500);
    ASSERT_NE(attachment, nullptr);
    const QRect rect(attachment->mapTo(view()->viewport(), QPoint(0, 0)), attachment->size());
    const QRect band = view()->getDisplayRect(75);
    EXPECT_TRUE(band.contains(rect)) << rect.y() << "+" << rect.height();
    EXPECT_FALSE(attachment->findChildren<AnimatedWidgetHighlighter *>().isEmpty());

    // An attachment the message does not show, and a message the list does not hold.
    pane->scrollToAttachment(1, 501);
    EXPECT_TRUE(log.contains(QStringLiteral("Attachment widget is null")));
    const int offset = view()->verticalOffset();
    pane->scrollToAttachment(999, 500);
    EXPECT_EQ(view()->verticalOffset(), offset);
}

TEST_F(StackViewTest, OnlyItemsNearTheViewportHaveWidgets)
{
    store(manyMessages(10000));
    openPane();
    const auto expectOnlyVisibleWidgets = [&] {
        int intersecting = 0;
        for (int i = 0; i < view()->itemCount(); ++i) {
            if (view()->itemAt(i)->isInViewport() && dynamic_cast<TextMessageWidgetStackViewItem *>(view()->itemAt(i)))
                ++intersecting;
        }
        EXPECT_GT(intersecting, 0);
        EXPECT_EQ(liveMessageWidgets(), intersecting) << "at offset " << view()->verticalOffset();
    };
    expectOnlyVisibleWidgets();
    // From the bottom to the top: page by page over a stretch, then in long jumps.
    for (int i = 0; i < 30; ++i)
        view()->performScrollingAction(Qt::Vertical, QAbstractSlider::SliderPageStepSub);
    settle();
    expectOnlyVisibleWidgets();
    for (int step = 1; step <= 20; ++step) {
        view()->setVerticalOffset(view()->maxVerticalOffset() * (20 - step) / 20);
        settle();
    }
    EXPECT_EQ(view()->verticalOffset(), 0);
    expectOnlyVisibleWidgets();
    EXPECT_LT(liveMessageWidgets(), 40);
}

TEST_F(StackViewTest, KeysScrollByPagesAndShiftScrollsNothing)
{
    store(manyMessages(60));
    openPane();
    // Heights learnt on the way change offsets; what moves by a page is the content.
    const auto topItem = [&] { return view()->itemIndexAtViewportCoord(QPoint(0, 0)); };
    const auto topOf = [&](int index) { return view()->itemAt(index)->top() - view()->verticalOffset(); };
    const int page = view()->viewport()->height();
    int index = topItem();
    int top = topOf(index);
    QTest::keyClick(view()->viewport(), Qt::Key_PageUp);
    EXPECT_EQ(topOf(index), top + page);
    index = topItem();
    top = topOf(index);
    QTest::keyClick(view()->viewport(), Qt::Key_PageUp, Qt::ShiftModifier);
    EXPECT_EQ(topOf(index), top);
    QTest::keyClick(view()->viewport(), Qt::Key_Home);
    EXPECT_EQ(view()->verticalOffset(), 0);
    index = topItem();
    top = topOf(index);
    QTest::keyClick(view()->viewport(), Qt::Key_PageDown);
    EXPECT_EQ(topOf(index), top - page);
    QTest::keyClick(view()->viewport(), Qt::Key_End);
    EXPECT_TRUE(atBottom());
}

// An item that grows at every measurement, as a message whose pictures keep arriving.
class GrowingItem : public PileWidgetItem
{
public:
    explicit GrowingItem(PileWidget *pile) : PileWidgetItem(pile) {}
    void onViewportEnter() override
    {
        if (!widget())
            setWidget(new QWidget(pileWidget()->viewport()));
    }
    int heightForWidth(int) const override { return 50 + 10 * ++measurements; }
    mutable int measurements = 0;
};

TEST_F(StackViewTest, ScrollingDownOverGrowingItemsEndsAfterBoundedPasses)
{
    store(manyMessages(20));
    openPane();
    auto *growing = new GrowingItem(view());
    view()->appendItem(growing);
    // Returns although the end keeps moving; the next layout request goes on from there.
    view()->scrollDown();
    const int passes = growing->measurements;
    EXPECT_GT(passes, 0);
    EXPECT_LE(passes, 4 * TextMessageStackView::MaxScrollDownPasses);
    QCoreApplication::sendPostedEvents(view()->viewport(), QEvent::LayoutRequest);
    EXPECT_GE(growing->measurements, passes);
    EXPECT_TRUE(growing->isInViewport());
}

TEST_F(StackViewTest, PaneOperationsAreCallableByName)
{
    store(manyMessages(40));
    openPane();
    ASSERT_TRUE(QMetaObject::invokeMethod(pane.get(), "scrollUp"));
    EXPECT_EQ(view()->verticalOffset(), 0);
    ASSERT_TRUE(QMetaObject::invokeMethod(pane.get(), "scrollDown"));
    EXPECT_TRUE(atBottom());
    ASSERT_TRUE(QMetaObject::invokeMethod(pane.get(), "scrollToTextMessage", Q_ARG(qint64, 2)));
    EXPECT_EQ(itemRect(2).top(), 50);
    qint64 id = 0;
    int top = 0;
    bool found = false;
    ASSERT_TRUE(QMetaObject::invokeMethod(pane.get(), "findFirstVisibleTextMessage", Q_RETURN_ARG(bool, found),
                                          Q_ARG(qint64 *, &id), Q_ARG(int *, &top)));
    EXPECT_TRUE(found);
    // Message 2 lies 50 pixels down; the one above it reaches the top edge.
    EXPECT_EQ(id, 1);
    EXPECT_EQ(top, itemRect(1).top());
    ASSERT_TRUE(QMetaObject::invokeMethod(pane.get(), "reset"));
    EXPECT_TRUE(atBottom());
}

TEST_F(StackViewTest, ResetRebuildsFromTheEngineAndReturnsToTheBottom)
{
    store(manyMessages(30));
    openPane();
    view()->setVerticalOffset(0);
    selection()->selectAll();
    // Written behind the view's back: signals of the engine are not seen by the pane.
    {
        const QSignalBlocker blocker(engine());
        store({200, Noon + 5 * Day});
    }
    settle();
    EXPECT_EQ(view()->indexOfTextMessageItem(200), -1);
    pane->reset();
    settle();
    EXPECT_TRUE(pileIsConsistent());
    EXPECT_NE(view()->indexOfTextMessageItem(200), -1);
    EXPECT_TRUE(atBottom());
    EXPECT_FALSE(selection()->hasSelection());
}

} // namespace
} // namespace text_message_pane_test
