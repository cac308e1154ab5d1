// The pane's accessories over a real room: the search hit counter and F3, the floating
// date and the date picker, the scroll-down button, the highlighter, fonts and background.

#include "../fixtures/PaneFixture.h"

#include "Model.h"
#include "RoomPool.h"
#include "ShowRoomWidgetSpec.h"
#include "TextMessagePaneStyle.h"
#include "application_config/ConfigSections.h"
#include "config_sections/FontsAndUiScaleConfig.h"
#include "impl/AnimatedWidgetHighlighter.h"
#include "impl/DatePickerDialog.h"
#include "impl/FloatingDateWidget.h"
#include "impl/RoomSearchResultsWidget.h"
#include "impl/ScrollDownPopupButton.h"
#include "palette/MPalette.h"
#include "search/TextMessageSearch.h"
#include "search/TextMessageSearchTypes.h"
#include "time_util/GreenTimer.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QSignalSpy>
#include <QVariantAnimation>

namespace text_message_pane_test {
namespace {

// Gives the tests short names for the accessories and ways to drive searches, fades and pointer
// input by hand.
class AccessoriesTest : public PaneFixture
{
protected:
    TextMessageSearch *search(qint64 roomId = Design) const
    {
        return ann->model()->roomPool()->getOrCreateCRoom(roomId)->textMessageSearch();
    }

    // Searches the room's message texts; true once the hits are in.
    bool searchFor(const QString &phrase, qint64 hits, qint64 roomId = Design)
    {
        search(roomId)->setSearchOptions(TextMessageSearchCriteria(phrase, false),
                                         TextMessageSearchEntityTypes({TextMessageSearchEntityType::TextMessageContent}));
        // The search works in slices on green timer ticks: the test's clock moves them on.
        return testkit::waitUntil([&] {
            clock->advance(50);
            // Both conditions matter: the count can pass through the wanted number while slices
            // are still running, and a finished search with another count must not pass.
            return !search(roomId)->isSearching() && search(roomId)->searchResultsCount() == hits;
        });
    }

    RoomSearchResultsWidget *counter() const { return impl()->roomSearchResultsWidget(); }
    FloatingDateWidget *floatingDate() const { return impl()->floatingDateWidget(); }
    ScrollDownPopupButton *button() const { return impl()->scrollDownButton(); }

    static void finish(QAbstractAnimation *animation)
    {
        // The end depends on the direction: a forward run ends at its duration, a backward one at
        // 0. Reaching it stops the animation as a natural finish would.
        animation->setCurrentTime(animation->direction() == QAbstractAnimation::Forward ? animation->duration() : 0);
    }

    static void mouse(QWidget *widget, QEvent::Type type, const QPointF &at, Qt::MouseButton button = Qt::LeftButton)
    {
        // The buttons field tells what is still held after the event, so a release carries none,
        // and a move sent with Qt::NoButton is plain hovering.
        QMouseEvent event(type, at, at, widget->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
};

TEST_F(AccessoriesTest, SearchCounterReadsAndWrapsOverCountsAndPositions)
{
    // Message 4 is the newest but holds neither phrase, so hit 0 of zebra is message 3, hit 1
    // message 2 and hit 2 message 1; kiwi has message 2 alone.
    store({{1, Noon, QStringLiteral("zebra one")}, {2, Noon + Hour, QStringLiteral("zebra two kiwi")},
           {3, Noon + 2 * Hour, QStringLiteral("zebra three")}, {4, Noon + 3 * Hour, QStringLiteral("plain")}});
    openPane();
    EXPECT_FALSE(counter()->isVisible());
    // An arrow reports its target as a request on the view context, which this spy records.
    QSignalSpy shown(viewContext(), &ViewContext::showRoomWidgetRequested);

    // Hits are numbered from the newest message up; the up arrow goes one hit up (older).
    struct Case
    {
        const char *phrase;
        qint64 hits;
        qint64 from;
        bool up;
        qint64 to;
        qint64 shownMessage;
    };
    // An index of -1 means no current hit. Up adds one and down takes one off, wrapping at the
    // ends: with three hits, 2 goes up to 0 and 0 goes down to 2. From -1, up lands on 0 and down
    // on the last hit, 2. With a single hit both arrows end at 0.
    const Case cases[] = {
        {"zebra", 3, -1, true, 0, 3},  {"zebra", 3, -1, false, 2, 1}, {"zebra", 3, 0, false, 2, 1},
        {"zebra", 3, 2, true, 0, 3},   {"zebra", 3, 1, true, 2, 1},   {"zebra", 3, 1, false, 0, 3},
        {"zebra", 3, 0, true, 1, 2},   {"kiwi", 1, -1, true, 0, 2},   {"kiwi", 1, 0, true, 0, 2},
        {"kiwi", 1, 0, false, 0, 2},   {"kiwi", 1, -1, false, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 hits, from %2, %3").arg(c.hits).arg(c.from).arg(c.up ? "up" : "down").toStdString());
        // Cases with the same phrase share one search; it runs again when the phrase changes,
        // while the starting index is set afresh for each case.
        if (search()->criteria().phrase() != QLatin1String(c.phrase)) {
            ASSERT_TRUE(searchFor(QLatin1String(c.phrase), c.hits));
        }
        search()->setCurrentSearchResultIndex(c.from);
        EXPECT_TRUE(counter()->isVisible());
        // The label counts from one, so index 2 of 3 reads 3/3 and no current hit reads 0/3.
        EXPECT_EQ(counter()->counterLabel()->text(), QStringLiteral("%1/%2").arg(c.from + 1).arg(c.hits));
        // Drops earlier requests so that the count below covers this click alone.
        shown.clear();
        (c.up ? counter()->upButton() : counter()->downButton())->click();
        EXPECT_EQ(search()->currentSearchResultIndex(), c.to);
        EXPECT_EQ(counter()->counterLabel()->text(), QStringLiteral("%1/%2").arg(c.to + 1).arg(c.hits));
        ASSERT_EQ(shown.count(), 1);
        const auto request = shown.first().first().value<ShowRoomWidgetSpec>();
        EXPECT_EQ(request.m_roomId, Design);
        EXPECT_EQ(request.m_textMessageIdToScrollTo, c.shownMessage);
        EXPECT_GE(request.m_textMessageTextPosition, 0);
    }

    // Hits of another room leave the counter alone; a search without hits hides it.
    store({{50, Noon, QStringLiteral("zebra elsewhere"), Bob, 0, Other}});
    // The last case left the label at 1/1. A fresh search has no current hit, so a counter that
    // wrongly followed the other room would read 0/1 here.
    ASSERT_TRUE(searchFor(QStringLiteral("zebra"), 1, Other));
    EXPECT_EQ(counter()->counterLabel()->text(), QStringLiteral("1/1"));
    ASSERT_TRUE(searchFor(QStringLiteral("nothing like it"), 0));
    EXPECT_FALSE(counter()->isVisible());
    ASSERT_TRUE(searchFor(QStringLiteral("zebra"), 3));
    EXPECT_TRUE(counter()->isVisible());
    EXPECT_EQ(counter()->counterLabel()->text(), QStringLiteral("0/3"));
    // The counter sits inside the top right corner.
    const QRect inner = pane->rect().marginsRemoved(impl()->utilWidgetsPadding());
    EXPECT_EQ(counter()->geometry().topRight(), inner.topRight());
}

// F3 moves to older hits and Shift+F3 to newer ones, and the list itself scrolls. Unlike the
// counter's arrows, F3 stops at the oldest hit, and Shift+F3 on the newest clears the current hit.
TEST_F(AccessoriesTest, F3StepsThroughHitsWithoutWrapping)
{
    QList<Post> posts = manyMessages(60);
    // Ids are one above the list index: posts[4] is message 5 and posts[29] message 30. Being
    // newer, message 30 is hit 0 and message 5 is hit 1.
    posts[4].text = QStringLiteral("zebra far up");
    posts[29].text = QStringLiteral("zebra in the middle");
    store(posts);
    openPane();
    ASSERT_TRUE(searchFor(QStringLiteral("zebra"), 2));
    const auto f3 = [&](Qt::KeyboardModifiers modifiers) { QTest::keyClick(view()->viewport(), Qt::Key_F3, modifiers); };

    f3(Qt::NoModifier);
    EXPECT_EQ(search()->currentSearchResultIndex(), 0);
    // A hit is brought to 50 pixels below the viewport's top edge. Message 30 is checked twice,
    // reached once from below and once from above.
    EXPECT_EQ(itemRect(30).top(), 50);
    EXPECT_EQ(counter()->counterLabel()->text(), QStringLiteral("1/2"));
    f3(Qt::NoModifier);
    EXPECT_EQ(search()->currentSearchResultIndex(), 1);
    EXPECT_EQ(itemRect(5).top(), 50);
    // On the last hit F3 stays there.
    f3(Qt::NoModifier);
    EXPECT_EQ(search()->currentSearchResultIndex(), 1);
    f3(Qt::ShiftModifier);
    EXPECT_EQ(search()->currentSearchResultIndex(), 0);
    EXPECT_EQ(itemRect(30).top(), 50);
    // Back past the first hit: no current hit, no scrolling.
    const int offset = view()->verticalOffset();
    f3(Qt::ShiftModifier);
    EXPECT_EQ(search()->currentSearchResultIndex(), -1);
    EXPECT_EQ(view()->verticalOffset(), offset);
    EXPECT_EQ(counter()->counterLabel()->text(), QStringLiteral("0/2"));
}

// Takes the pill through its whole cycle: shown by a scroll, held by hovering, faded out after
// HideDelayMillis, turned round by another scroll and hidden at last.
TEST_F(AccessoriesTest, FloatingDateShowsWhileScrollingAndFadesAfterARest)
{
    store(manyMessages(300));
    openPane();
    EXPECT_FALSE(floatingDate()->isVisible());
    // A view pinned to the bottom that receives messages shows no pill.
    store({1000, Noon + 10 * Day});
    settle();
    EXPECT_TRUE(atBottom());
    EXPECT_FALSE(floatingDate()->isVisible());

    view()->scrollContentsBy(-1);
    ASSERT_TRUE(floatingDate()->isVisible());
    // The date of the item at the top edge, in the locale's long format.
    const int top = view()->itemIndexAtViewportCoord(QPoint(0, 0));
    // The cast also checks that the top item is a message and not a date bar, whose date would
    // have to be found differently.
    const auto *item = dynamic_cast<TextMessageWidgetStackViewItem *>(view()->itemAt(top));
    ASSERT_NE(item, nullptr);
    const QDate expected =
        QDateTime::fromMSecsSinceEpoch(engine()->textMessageEngine()->findTextMessageByTextMessageId(item->textMessageId())
                                           .createdUtcMillis())
            .date();
    EXPECT_EQ(floatingDate()->date(), expected);
    EXPECT_EQ(floatingDate()->text(), QLocale().toString(expected, QLocale::LongFormat));

    // Fading in, or already in full view when a slow run let an earlier fade finish.
    QVariantAnimation *fade = floatingDate()->opacityAnimation();
    if (fade->state() == QAbstractAnimation::Running)
        finish(fade);
    EXPECT_DOUBLE_EQ(fade->currentValue().toDouble(), FloatingDateWidget::MaxOpacity);
    EXPECT_TRUE(floatingDate()->hideTimer()->isActive());

    // Hovering holds it; leaving starts the countdown again.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(floatingDate(), &enter);
    EXPECT_FALSE(floatingDate()->hideTimer()->isActive());
    // With the countdown stopped, five seconds on the test's clock must not start a fade.
    clock->advance(5000);
    EXPECT_EQ(fade->state(), QAbstractAnimation::Stopped);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(floatingDate(), &leave);
    EXPECT_TRUE(floatingDate()->hideTimer()->isActive());

    // Probes both sides of the delay: 100 ms short of it nothing has begun, and 150 ms more puts
    // the clock 50 ms past it.
    clock->advance(FloatingDateWidget::HideDelayMillis - 100);
    EXPECT_EQ(fade->state(), QAbstractAnimation::Stopped);
    clock->advance(150);
    ASSERT_EQ(fade->state(), QAbstractAnimation::Running);
    EXPECT_EQ(fade->direction(), QAbstractAnimation::Backward);
    // Scrolling during the fade-out turns it round from where it is.
    fade->setCurrentTime(120);
    // Finding the same opacity after the turn shows that the fade goes on from here instead of
    // jumping to either end.
    const double partly = fade->currentValue().toDouble();
    view()->scrollContentsBy(-1);
    EXPECT_EQ(fade->state(), QAbstractAnimation::Running);
    EXPECT_EQ(fade->direction(), QAbstractAnimation::Forward);
    EXPECT_DOUBLE_EQ(fade->currentValue().toDouble(), partly);
    finish(fade);
    clock->advance(FloatingDateWidget::HideDelayMillis + 50);
    finish(fade);
    EXPECT_FALSE(floatingDate()->isVisible());
    // Back at time 0, the next forward run begins at the start of the fade.
    EXPECT_EQ(fade->currentTime(), 0);
}

// With no messages there is no item at the top edge to take a date from, so neither a direct popup
// nor a scroll may show the pill.
TEST_F(AccessoriesTest, FloatingDateStaysHiddenOverAnEmptyRoom)
{
    openPane();
    floatingDate()->popup();
    EXPECT_FALSE(floatingDate()->isVisible());
    EXPECT_FALSE(floatingDate()->date().isValid());
    view()->scrollContentsBy(-1);
    EXPECT_FALSE(floatingDate()->isVisible());
}

// A click hides the pill and opens the picker in a tool window that is looked up by key; the
// second click and the chosen day then work on that same picker.
TEST_F(AccessoriesTest, FloatingDateClickNeedsAStillPointerAndOpensOnePicker)
{
    store(manyMessages(300));
    openPane();
    view()->scrollContentsBy(-1);
    ASSERT_TRUE(floatingDate()->isVisible());
    QSignalSpy clicked(floatingDate(), &FloatingDateWidget::clicked);
    mouse(floatingDate(), QEvent::MouseButtonPress, QPointF(10, 5));
    mouse(floatingDate(), QEvent::MouseButtonRelease, QPointF(11, 5));
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(floatingDate()->isVisible());
    // Press and release are compared at whole pixels: 10.2 and 9.9 both round to 10 and make a
    // click, while 10 and 11 above differ and do not.
    mouse(floatingDate(), QEvent::MouseButtonPress, QPointF(10.2, 5));
    mouse(floatingDate(), QEvent::MouseButtonRelease, QPointF(9.9, 5));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(floatingDate()->isVisible());

    // The window is registered under dialog name, profile and room, so a key built from equal
    // parts finds the one already open.
    const ToolWidgetKey key(QStringLiteral("DatePickerDialog"), ann->profile()->profileName(), Design);
    ToolWidget *tool = ToolWidget::find(key);
    ASSERT_NE(tool, nullptr);
    auto *picker = tool->findChild<DatePickerDialog *>();
    ASSERT_NE(picker, nullptr);
    // The pill is hidden by now but still holds the date it showed, which the picker preselects.
    EXPECT_EQ(picker->calendar()->selectedDate(), floatingDate()->date());
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate::currentDate());
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Jump to Date"));
    const QDate shown(picker->calendar()->yearShown(), picker->calendar()->monthShown(), 1);
    // The label is expected in English whatever the locale, so the names are listed here instead
    // of coming from QLocale.
    static const char *const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    EXPECT_EQ(picker->monthLabel()->text(),
              QStringLiteral("%1 %2").arg(QLatin1String(months[shown.month() - 1])).arg(shown.year()));

    // A second click raises the same picker.
    view()->scrollContentsBy(-1);
    mouse(floatingDate(), QEvent::MouseButtonPress, QPointF(10, 5));
    mouse(floatingDate(), QEvent::MouseButtonRelease, QPointF(10, 5));
    // The equal pointer shows that no second window was made, and the count that no second picker
    // was put into the first one.
    EXPECT_EQ(ToolWidget::find(key), tool);
    EXPECT_EQ(tool->findChildren<DatePickerDialog *>().size(), 1);

    // Picking a day jumps the list there and closes the picker with its window.
    picker = tool->findChild<DatePickerDialog *>();
    // Noon's day is the first in the room, so its date bar is the very first item and the jump
    // lands at offset 0.
    emit picker->calendar()->clicked(QDateTime::fromMSecsSinceEpoch(Noon).date());
    EXPECT_EQ(view()->verticalOffset(), 0);
    // The window need not be gone at once, so the lookup is repeated, settling in between, until
    // it finds nothing.
    EXPECT_TRUE(testkit::waitUntil([&] {
        settle();
        return ToolWidget::find(key) == nullptr;
    }));
}

// A jump puts the date bar of the first day not before the chosen one at the top edge; when there
// is no such day, it goes to the bottom.
TEST_F(AccessoriesTest, DatePickerJumpsToTheFirstDayOnOrAfterTheChoiceOrToTheEnd)
{
    // Twenty messages a day, more than a view's height, on days 0, 1, 3 and 6 after Noon's.
    QList<Post> posts;
    qint64 id = 1;
    // Days 2, 4 and 5 stay empty to give the jump gaps to skip. Posts of a day are half an hour
    // apart, the last one nine and a half hours after the first.
    for (int day : {0, 1, 3, 6}) {
        for (int i = 0; i < 20; ++i)
            posts.append({id++, Noon + day * Day + i * Hour / 2, QStringLiteral("message of day %1").arg(day)});
    }
    store(posts);
    // The view is kept low so that even the last day fills it; otherwise the list would hit its
    // end before the bar of day 6 reached the top edge.
    openPane(-1, QSize(600, 400));
    const QDate first = QDateTime::fromMSecsSinceEpoch(Noon).date();
    // Gives a date just when a bar's top lies exactly on the scroll offset. A bar cut by the edge,
    // or a message there, yields an invalid date, which equals none of the expected days.
    const auto barAtTop = [&]() -> QDate {
        const auto *bar = dynamic_cast<DateBarStackViewItem *>(view()->itemAt(view()->itemIndexAtViewportCoord(QPoint(0, 0))));
        return bar && bar->top() == view()->verticalOffset() ? bar->date() : QDate();
    };
    struct Case
    {
        int chosenDay;
        int landedDay;
    };
    // Day 1 has messages and is met directly, 2 falls through to 3 and 4 to 6, and a choice thirty
    // days before the first message lands on day 0.
    for (const Case c : {Case{1, 1}, Case{2, 3}, Case{4, 6}, Case{-30, 0}}) {
        SCOPED_TRACE(c.chosenDay);
        // The picker destroys itself after a choice, as the spy confirms, so it gets no parent and
        // is not deleted here.
        auto *picker = new DatePickerDialog(first.addDays(c.chosenDay), nullptr);
        QObject::connect(picker, &DatePickerDialog::dateSelected, view(), &TextMessageStackView::jumpToDate);
        QSignalSpy destroyed(picker, &QObject::destroyed);
        picker->show();
        picker->onDateSelected(first.addDays(c.chosenDay));
        settle();
        EXPECT_EQ(destroyed.count(), 1);
        EXPECT_EQ(barAtTop(), first.addDays(c.landedDay));
    }
    // After the last day, and "END": the end of the list.
    view()->jumpToDate(first.addDays(7));
    EXPECT_TRUE(atBottom());
    // Leaves the bottom first, so that arriving there again shows the button's effect.
    view()->scrollUp();
    auto *picker = new DatePickerDialog(first, nullptr);
    QObject::connect(picker, &DatePickerDialog::dateSelected, view(), &TextMessageStackView::jumpToDate);
    QSignalSpy selected(picker, &DatePickerDialog::dateSelected);
    picker->endButton()->click();
    ASSERT_EQ(selected.count(), 1);
    // The end is sent as tomorrow's date: no day up to today is on or after it, so the jump falls
    // through to the bottom.
    EXPECT_EQ(selected.first().first().toDate(), QDate::currentDate().addDays(1));
    EXPECT_TRUE(atBottom());
    picker = new DatePickerDialog(first, nullptr);
    QObject::connect(picker, &DatePickerDialog::dateSelected, view(), &TextMessageStackView::jumpToDate);
    QSignalSpy beginning(picker, &DatePickerDialog::dateSelected);
    picker->beginningButton()->click();
    // The beginning is sent as a date before the posts, so the first bar already qualifies as on
    // or after it.
    EXPECT_EQ(beginning.first().first().toDate(), QDate(1970, 1, 1));
    EXPECT_EQ(view()->verticalOffset(), 0);
    settle();
}

// Drives the button through its states by scroll position first, then by click and by reset.
// Slides are moved on by setting the animation's time, which lets the test stop in the middle of
// one.
TEST_F(AccessoriesTest, ScrollDownButtonSlidesInFarFromTheBottomAndBack)
{
    store(manyMessages(200));
    openPane();
    ScrollDownPopupButton *b = button();
    EXPECT_FALSE(b->isVisible());
    // 555 dip: 555 pixels at 96 DPI.
    const int threshold = 555;

    // Shown exactly while the distance to the bottom exceeds the threshold.
    for (int distance : {300, 554, 555, 556, 600, 555, 2000, 100, 1000}) {
        view()->setVerticalOffset(view()->maxVerticalOffset() - distance);
        // Read back from the view, so the check rests on where the list really stands and not on
        // the offset asked for.
        const int actual = view()->maxVerticalOffset() - view()->verticalOffset();
        const bool showing = b->state() == ScrollDownPopupButton::Showing || b->state() == ScrollDownPopupButton::Shown;
        EXPECT_EQ(showing, actual > threshold) << distance << " " << actual;
        // A button sliding out no longer counts as showing but stays on screen until the slide
        // ends.
        EXPECT_EQ(b->isVisible(), showing || b->state() == ScrollDownPopupButton::Hiding);
    }
    ASSERT_EQ(b->state(), ScrollDownPopupButton::Showing);
    // A second show does not restart the slide.
    b->animation()->setCurrentTime(100);
    // Ten pixels further up is still beyond the threshold, so this asks for the button again while
    // its slide stands at 100.
    view()->setVerticalOffset(view()->verticalOffset() - 10);
    EXPECT_EQ(b->animation()->currentTime(), 100);
    // Pressing while it slides in neither looks pressed nor clicks.
    QSignalSpy clicked(b, &ScrollDownPopupButton::clicked);
    mouse(b, QEvent::MouseButtonPress, QPointF(20, 20));
    mouse(b, QEvent::MouseButtonRelease, QPointF(20, 20));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_GT(b->animationProgress(), 0.0);
    EXPECT_LT(b->animationProgress(), 1.0);

    // Hover changes the look only once the button is shown.
    const QImage plain = b->grab().toImage();
    mouse(b, QEvent::MouseMove, QPointF(20, 20), Qt::NoButton);
    // The hover is remembered during the slide though not painted; it appears below once the
    // button is shown, without another mouse move.
    EXPECT_TRUE(b->isHovered());
    EXPECT_EQ(b->grab().toImage(), plain);

    finish(b->animation());
    EXPECT_EQ(b->state(), ScrollDownPopupButton::Shown);
    EXPECT_DOUBLE_EQ(b->animationProgress(), 1.0);
    EXPECT_NE(b->grab().toImage(), plain);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(b, &leave);
    EXPECT_FALSE(b->isHovered());
    // The shown button looks like the one grabbed in mid-slide, so the slide does not change how
    // it paints itself.
    EXPECT_EQ(b->grab().toImage(), plain);
    const QMargins padding = impl()->utilWidgetsPadding();
    // QRect's bottomRight is the last pixel inside, hence the minus one: in a pane 600 wide with a
    // right padding of 10, x would be 589.
    EXPECT_EQ(b->geometry().bottomRight(), QPoint(pane->width() - 1 - padding.right(), pane->height() - 1 - padding.top()));
    EXPECT_EQ(b->size(), QSize(42, 43));

    // Resizing while shown moves it to the new corner at once.
    pane->resize(pane->width() + 40, pane->height() - 30);
    settle();
    EXPECT_EQ(b->geometry().bottomRight(), QPoint(pane->width() - 1 - padding.right(), pane->height() - 1 - padding.top()));

    // A press, a move of one pixel and a release: no click.
    mouse(b, QEvent::MouseButtonPress, QPointF(20, 20));
    // The same press was ignored during the slide; it takes effect now that the button is fully
    // shown.
    EXPECT_TRUE(b->isPressed());
    mouse(b, QEvent::MouseButtonRelease, QPointF(21, 20));
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicked.count(), 0);
    // A click scrolls to the bottom, and the button slides out.
    mouse(b, QEvent::MouseButtonPress, QPointF(20, 20));
    mouse(b, QEvent::MouseButtonRelease, QPointF(20, 20));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(atBottom());
    EXPECT_EQ(b->state(), ScrollDownPopupButton::Hiding);
    finish(b->animation());
    EXPECT_EQ(b->state(), ScrollDownPopupButton::Hidden);
    EXPECT_FALSE(b->isVisible());
    // Hiding a hidden button does nothing.
    b->animateHide();
    EXPECT_EQ(b->animation()->state(), QAbstractAnimation::Stopped);

    // A reset returns to the bottom with the accessories hidden at once.
    view()->setVerticalOffset(0);
    ASSERT_EQ(b->state(), ScrollDownPopupButton::Showing);
    // Reset skips the slide-out, so the state goes from Showing straight to Hidden without an
    // animation to finish.
    pane->reset();
    EXPECT_EQ(b->state(), ScrollDownPopupButton::Hidden);
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(floatingDate()->isVisible());
    EXPECT_TRUE(atBottom());
}

// Steps through the flash by setting its time and compares a painted pixel with a blend worked out
// by hand.
TEST_F(AccessoriesTest, HighlighterFlashesTheAccentOverTheWidgetAndGoes)
{
    QWidget target;
    target.resize(40, 20);
    // An opaque white fill makes the colour under the highlight known, which the blend below
    // relies on.
    target.setAutoFillBackground(true);
    QPalette palette = target.palette();
    palette.setColor(QPalette::Window, Qt::white);
    target.setPalette(palette);
    // Not deleted by the test: the highlighter removes itself at the end of its run, or goes with
    // its target as its child.
    auto *highlighter = new AnimatedWidgetHighlighter(&target);
    QSignalSpy gone(highlighter, &QObject::destroyed);
    QSequentialAnimationGroup *group = highlighter->animation();
    EXPECT_EQ(group->duration(), 200 + 250 + 2550);

    const QColor accent = MPalette::instance(&target)->accent();
    // At 300 ms the run is in its second stretch, from 200 to 450, where the highlight is at full
    // strength.
    group->setCurrentTime(200 + 100);
    EXPECT_EQ(highlighter->color().alpha(), AnimatedWidgetHighlighter::MaxAlpha);
    const QColor painted = target.grab().toImage().pixelColor(20, 10);
    // Plain alpha blending at 80 of 255: over white, an accent channel of 0 gives 255 * 175 / 255
    // = 175, and one of 255 stays 255. The tolerance of 2 takes up rounding.
    const auto blend = [](int over, int under) { return (over * 80 + under * (255 - 80)) / 255.0; };
    EXPECT_NEAR(painted.red(), blend(accent.red(), 255), 2);
    EXPECT_NEAR(painted.green(), blend(accent.green(), 255), 2);
    EXPECT_NEAR(painted.blue(), blend(accent.blue(), 255), 2);

    group->setCurrentTime(group->duration());
    EXPECT_EQ(highlighter->color().alpha(), 0);
    // The highlighter goes by a deferred delete, which has to be pushed through here because no
    // event loop runs between these lines.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gone.count(), 1);
    EXPECT_EQ(target.grab().toImage().pixelColor(20, 10), QColor(Qt::white));

    // A target that goes first takes its highlighter with it.
    auto *other = new QWidget;
    auto *second = new AnimatedWidgetHighlighter(other);
    QSignalSpy secondGone(second, &QObject::destroyed);
    delete other;
    EXPECT_EQ(secondGone.count(), 1);
}

// The font is expected to double at a zoom of 200 percent, so the settings have to start at 100.
TEST_F(AccessoriesTest, PaneFontFollowsTheMessageFontSettings)
{
    store({1, Noon});
    openPane();
    const QFont before = pane->font();
    ConfigSections sections = config()->commonConfigSections();
    auto *fonts = static_cast<FontsAndUiScaleConfig *>(sections.findConfigSectionByClassName(FontsAndUiScaleConfig::ClassName));
    ASSERT_NE(fonts, nullptr);
    fonts->m_textMessageFontZoomPercent = 200;
    config()->setCommonConfigSections(sections);
    // The new font may arrive after the call returns, so the test waits for a change before
    // measuring.
    ASSERT_TRUE(testkit::waitUntil([&] { return pane->font() != before; }));
    // A QFont is sized in pixels or in points, and pixelSize() gives -1 for the latter, so the
    // comparison uses the unit in force. Pixel sizes are whole numbers, hence the tolerance of 1.
    if (before.pixelSize() > 0)
        EXPECT_NEAR(pane->font().pixelSize(), 2 * before.pixelSize(), 1);
    else
        EXPECT_NEAR(pane->font().pointSizeF(), 2 * before.pointSizeF(), 0.6);
    // The floating date follows at nine tenths.
    EXPECT_NEAR(floatingDate()->font().pixelSize() > 0 ? floatingDate()->font().pixelSize() : floatingDate()->font().pointSizeF(),
                0.9 * (pane->font().pixelSize() > 0 ? pane->font().pixelSize() : pane->font().pointSizeF()), 1);
}

// Sets one background after another and compares single pixels of the grabbed pane. The
// coordinates below are worked out for a pane of 400 by 300, so changing its size means changing
// them.
TEST_F(AccessoriesTest, BackgroundByStyle)
{
    openPane(-1, QSize(400, 300));
    const MPalette *palette = MPalette::instance(pane.get());
    // Renders the pane anew on each call, so it has to be called after the style is set.
    const auto pixel = [&](int x, int y) { return pane->grab().toImage().pixelColor(x, y).rgb(); };
    // Without a style: the palette's default (this test runs in the light scheme).
    ASSERT_FALSE(palette->isDark());
    EXPECT_EQ(pixel(5, 5), palette->bg(4).rgb());

    text_message_pane::TextMessagePaneStyle style;
    style.backgroundType = text_message_pane::TextMessagePaneStyle::PlainColor;
    style.color = QColor(10, 200, 30);
    pane->setTextMessageViewStyle(style);
    EXPECT_EQ(pixel(5, 5), QColor(10, 200, 30).rgb());
    // An invalid colour falls back to bg(1), not to the bg(4) used when no style is set.
    style.color = QColor();
    pane->setTextMessageViewStyle(style);
    EXPECT_EQ(pixel(5, 5), palette->bg(1).rgb());

    // An image 40 wide and 20 high: its left quarter red, the rest blue.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixelColor(x, y, Qt::red);
    style.backgroundType = text_message_pane::TextMessagePaneStyle::Image;
    style.image = image;
    struct Case
    {
        int placement;
        QPoint at;
        QColor expected;
    };
    // Tiles repeat every 40 by 20, so (45, 25) matches (5, 5) in the image, red, and (65, 5)
    // matches (25, 5), blue. Covering scales by the larger of 400 / 40 = 10 and 300 / 20 = 15,
    // which makes the red strip 150 wide before the cut. The point (80, 150) is red when stretched
    // but blue when covering, which tells the two apart.
    const Case cases[] = {
        {text_message_pane::TextMessagePaneStyle::TopLeft, QPoint(5, 5), Qt::red},
        {text_message_pane::TextMessagePaneStyle::TopLeft, QPoint(20, 5), Qt::blue},
        {text_message_pane::TextMessagePaneStyle::Tiled, QPoint(45, 25), Qt::red},
        {text_message_pane::TextMessagePaneStyle::Tiled, QPoint(65, 5), Qt::blue},
        // Stretched to 400x300: red up to x 100.
        {text_message_pane::TextMessagePaneStyle::Stretched, QPoint(80, 150), Qt::red},
        {text_message_pane::TextMessagePaneStyle::Stretched, QPoint(120, 150), Qt::blue},
        // Covering scales to 600x300 and cuts 100 off each side: red up to x 50.
        {text_message_pane::TextMessagePaneStyle::Covering, QPoint(30, 150), Qt::red},
        {text_message_pane::TextMessagePaneStyle::Covering, QPoint(80, 150), Qt::blue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.placement);
        // Type and image stay as set above, so a differing pixel can come from the placement
        // alone.
        style.imagePlacement = c.placement;
        pane->setTextMessageViewStyle(style);
        EXPECT_EQ(pixel(c.at.x(), c.at.y()), c.expected.rgb());
    }
}

} // namespace
} // namespace text_message_pane_test
