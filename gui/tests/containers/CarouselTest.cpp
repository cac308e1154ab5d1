/*
 * Checks a widget that shows one of several pages at a time: adding, removing and selecting pages,
 * sliding, key handling, title bar layout and controls, and focus. Many tests build a Pages
 * fixture, attach a SignalLog after the set-up so that just the step under test is recorded, and
 * compare the joined log with one string, which pins the order of the signals as well as their
 * arguments. The slide tests look for the transition animator among the carousel's children and
 * drive its ticks by hand instead of waiting for its timer.
 */
#include "widgets/carousel/CarouselWidget.h"
#include "widgets/carousel/CarouselWidgetTitleBar.h"
#include "widgets/carousel/CarouselWidgetTransitionAnimator.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"

#include <gtest/gtest.h>

namespace {

// Records every signal of a carousel as one line, in order.
struct SignalLog
{
    // Filled in the order of emission. The lambdas write through this object's own address, so a
    // copy of the log would receive nothing.
    QStringList lines;
    explicit SignalLog(CarouselWidget *carousel)
    {
        QObject::connect(carousel, &CarouselWidget::currentChanged, carousel,
                         [this](int i) { lines << QString("current %1").arg(i); });
        QObject::connect(carousel, &CarouselWidget::widgetInserted, carousel,
                         [this](int i) { lines << QString("inserted %1").arg(i); });
        QObject::connect(carousel, &CarouselWidget::widgetRemoved, carousel,
                         [this](int i) { lines << QString("removed %1").arg(i); });
    }
};

// A page with a known minimum size hint, so that the carousel's combined minimum can be worked out
// in a test.
class SizedPage : public QWidget
{
public:
    explicit SizedPage(QSize minimum)
        : m_minimum(minimum)
    {
    }
    QSize minimumSizeHint() const override { return m_minimum; }

private:
    QSize m_minimum;
};

struct Pages
{
    CarouselWidget carousel;
    QList<QWidget *> pages;
    explicit Pages(int count)
    {
        // The geometry test counts on this size: it expects pages 300 wide, and 500 less the title
        // bar's height.
        carousel.resize(300, 500);
        for (int i = 0; i < count; ++i) {
            // Each page asks for a little more than the one before: 50x60, 51x62, 52x64. A maximum
            // over the pages can thus be told from the hint of the first page.
            pages << new SizedPage(QSize(50 + i, 60 + 2 * i));
            carousel.addWidget(pages.last());
        }
    }
};

// The animator has no meta-object of its own, so findChild cannot tell it apart.
CarouselWidgetTransitionAnimator *findAnimator(CarouselWidget &carousel)
{
    // Looks at direct children and returns the first match; null means that no slide has left an
    // animator behind.
    for (QObject *child : carousel.children())
        if (auto *animator = dynamic_cast<CarouselWidgetTransitionAnimator *>(child))
            return animator;
    return nullptr;
}

// Turns the log into a std::string, which gtest prints readably when a comparison fails. An empty
// list gives an empty string.
std::string str(const QStringList &lines)
{
    return lines.join(" | ").toStdString();
}

} // namespace

TEST(Carousel, AddingPages)
{
    CarouselWidget carousel;
    SignalLog log(&carousel);
    auto *first = new QWidget;
    carousel.addWidget(first);
    // The first page becomes current by itself, and that is announced before the insertion.
    EXPECT_EQ(str(log.lines), "current 0 | inserted 0");
    EXPECT_EQ(first->parent(), &carousel);
    // The carousel is never shown here, so isVisible() would be false for both pages; isHidden()
    // tells the page that was explicitly hidden from the one that was not.
    EXPECT_FALSE(first->isHidden());
    auto *second = new QWidget;
    carousel.addWidget(second);
    EXPECT_EQ(str(log.lines), "current 0 | inserted 0 | inserted 1");
    EXPECT_TRUE(second->isHidden());
    EXPECT_EQ(carousel.currentWidget(), first);

    testkit::LogCapture capture;
    // Adding a page twice is refused with a log message, and the page is not listed a second time.
    carousel.addWidget(second);
    EXPECT_TRUE(capture.contains("Already contains this widget."));
    EXPECT_EQ(carousel.widgets().size(), 2);
}

TEST(Carousel, RemovalTable)
{
    // The removed list holds page numbers, while the signals carry the index at the moment of
    // removal. Removing pages 0, 1 and 2 in turn therefore logs "removed 0" three times, as the
    // rest move down each time, and ends with current -1. If the current page goes, the next one
    // takes over, or the previous one at the end: removing page 1 of three still logs "current 1",
    // because page 2 now has that index. Removing page 0 while page 2 is current logs no current
    // change, since the page shown stays the same.
    const struct
    {
        int current;
        QList<int> removed; // page numbers, in order
        int expectedPage;   // -1 for none
        const char *signalLog;
    } cases[] = {
        {2, {2}, 1, "current 1 | removed 2"},
        {2, {0}, 2, "removed 0"},
        {1, {1}, 2, "current 1 | removed 1"},
        {0, {0, 1, 2}, -1, "current 0 | removed 0 | current 0 | removed 0 | current -1 | removed 0"},
        {1, {2}, 1, "removed 2"},
    };
    for (const auto &c : cases) {
        Pages p(3);
        p.carousel.setCurrentWidget(p.pages.at(c.current));
        SignalLog log(&p.carousel);
        for (int page : c.removed)
            p.carousel.removeWidget(p.pages.at(page));
        EXPECT_EQ(p.carousel.currentWidget(), c.expectedPage < 0 ? nullptr : p.pages.at(c.expectedPage))
            << c.current;
        EXPECT_EQ(str(log.lines), c.signalLog) << c.current;
        for (int page : c.removed) {
            // Removal does not give up the parent: the page stays a hidden child of the carousel
            // until someone reparents or deletes it.
            EXPECT_EQ(p.pages.at(page)->parent(), &p.carousel);
            EXPECT_TRUE(p.pages.at(page)->isHidden());
        }
        // A deleted child leaves its parent's child list, so the carousel's destructor does not
        // delete these pages again.
        qDeleteAll(p.pages);
    }
}

TEST(Carousel, DestroyedPageBeforeTheCurrentKeepsTheCurrentPage)
{
    Pages p(3);
    p.carousel.setCurrentWidget(p.pages.at(2));
    SignalLog log(&p.carousel);
    // Plain deletion, without removeWidget, must give the same result as a removal: the index of
    // the current page drops from 2 to 1, and no current change is signalled because the page
    // itself stays.
    delete p.pages.at(0);
    EXPECT_EQ(p.carousel.currentWidget(), p.pages.at(2));
    EXPECT_EQ(p.carousel.currentIndex(), 1);
    EXPECT_EQ(str(log.lines), "removed 0");
}

TEST(Carousel, RemovingAnUnknownWidgetChangesNothing)
{
    Pages p(2);
    SignalLog log(&p.carousel);
    QWidget stranger;
    p.carousel.removeWidget(&stranger);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_EQ(p.carousel.widgets().size(), 2);
}

TEST(Carousel, InvalidCurrentWidgetsAreLogged)
{
    testkit::LogCapture capture;
    Pages p(1);
    QWidget stranger;
    p.carousel.setCurrentWidget(nullptr);
    p.carousel.setCurrentWidget(&stranger);
    EXPECT_TRUE(capture.contains("Cannot set nullptr as a current widget"));
    EXPECT_TRUE(capture.contains("The new current widget must already be contained in this CarouselWidget."));
    // Both calls were refused, so the page that became current when it was added is still the
    // current one.
    EXPECT_EQ(p.carousel.currentIndex(), 0);
}

TEST(Carousel, VetoKeepsTheCurrentPage)
{
    Pages p(2);
    // The receiver answers by writing through the pointer. That works because the connection is
    // direct: the slot has run by the time the emission returns.
    QObject::connect(&p.carousel, &CarouselWidget::leaveCurrentEvent, &p.carousel, [](bool *allow) { *allow = false; });
    SignalLog log(&p.carousel);
    p.carousel.slideForward();
    EXPECT_EQ(p.carousel.currentIndex(), 0);
    EXPECT_TRUE(log.lines.isEmpty());
    // No animator means that the veto came before the slide began, not that a running slide was
    // undone.
    EXPECT_EQ(findAnimator(p.carousel), nullptr);
}

TEST(Carousel, SlidingAtTheEnds)
{
    testkit::LogCapture capture;
    Pages p(2);
    // The two ends differ: going back from the first page is silent, while going forward from the
    // last one leaves a log message. The index stays put in both cases.
    p.carousel.slideBackward();
    EXPECT_TRUE(capture.messages().isEmpty());
    p.carousel.slideForward();
    EXPECT_EQ(p.carousel.currentIndex(), 1);
    p.carousel.slideForward();
    EXPECT_TRUE(capture.contains("nextWidget() == nullptr"));
    EXPECT_EQ(p.carousel.currentIndex(), 1);
}

TEST(Carousel, SlideAnimatorRunsAndDeletesItself)
{
    Pages p(2);
    p.carousel.show();
    p.carousel.slideForward();
    // The animator deletes itself at the end of the slide, so it is held by a QPointer, which
    // turns null at that moment.
    QPointer<CarouselWidgetTransitionAnimator> animator = findAnimator(p.carousel);
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->isForward());
    // The first step is taken within slideForward itself, so the count stands at 1 before any
    // timer event.
    EXPECT_EQ(animator->tick(), 1);
    EXPECT_EQ(animator->geometry(), p.carousel.widgetGeometry());
    // Twenty-nine calls bring the count from 1 to 30. The event loop does not run in between, so
    // the animator's own timer cannot add steps.
    for (int i = 1; i < 30; ++i)
        animator->onAnimationTimerTick();
    EXPECT_EQ(animator->tick(), 30);
    // The call after tick 30 ends the slide. The deletion is waited for in the event loop, not
    // expected on return.
    animator->onAnimationTimerTick();
    EXPECT_TRUE(testkit::waitUntil([&] { return animator.isNull(); }));

    p.carousel.slideBackward();
    animator = findAnimator(p.carousel);
    ASSERT_TRUE(animator);
    EXPECT_FALSE(animator->isForward());
}

TEST(Carousel, TransitionOffsetEasesFromZeroToTheWidth)
{
    // The offset depends on just the tick and the width: tick 0 gives 0, tick 30 the full width,
    // and tick 15 about half of it.
    EXPECT_EQ(CarouselWidgetTransitionAnimator::offset(0, 300), 0);
    EXPECT_EQ(CarouselWidgetTransitionAnimator::offset(30, 300), 300);
    EXPECT_NEAR(CarouselWidgetTransitionAnimator::offset(15, 300), 150, 1);
    int previous = 0;
    for (int tick = 1; tick <= 30; ++tick) {
        const int g = CarouselWidgetTransitionAnimator::offset(tick, 300);
        // The offset may stand still between two ticks but must never step back, or the pages
        // would jerk.
        EXPECT_GE(g, previous);
        previous = g;
    }
    // An even pace would give 300 * 3 / 30 = 30 at tick 3, so a value below 15 proves the slow
    // start.
    EXPECT_LT(CarouselWidgetTransitionAnimator::offset(3, 300), 15); // slow start
}

TEST(Carousel, BackKeyOnTheFirstPageTravelsOn)
{
    Pages p(2);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
    QApplication::sendEvent(&p.carousel, &back);
    // A key event starts out accepted, so false shows that the carousel ignored it. Ignoring it
    // lets a parent widget handle the key when there is no page to go back to.
    EXPECT_FALSE(back.isAccepted());
    QKeyEvent forward(QEvent::KeyPress, Qt::Key_Forward, Qt::NoModifier);
    QApplication::sendEvent(&p.carousel, &forward);
    EXPECT_TRUE(forward.isAccepted());
    EXPECT_EQ(p.carousel.currentIndex(), 1);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(&p.carousel, &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST(Carousel, TitleBarGeometryAndMinimumSize)
{
    Pages p(2);
    auto *bar = new QWidget(&p.carousel);
    // The height of 40 is kept by the layout, while the width of 10 is replaced by the carousel's.
    bar->resize(10, 40);
    p.carousel.setTitleBar(bar);
    p.carousel.show();
    // Resizing to the present size sends no resize event, so the width goes through 301 to make a
    // real change.
    p.carousel.resize(301, 500);
    p.carousel.resize(300, 500);
    QApplication::processEvents();
    EXPECT_EQ(p.carousel.widgetGeometry(), QRect(0, 40, 300, 460));
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 300, 40));
    EXPECT_EQ(p.pages.at(0)->geometry(), QRect(0, 40, 300, 460));
    // The larger page counts, here page 1 with 51x62, and the 40 of the title bar are added to the
    // height.
    EXPECT_EQ(p.carousel.minimumSizeHint(), QSize(51, 62 + 40));

    QPointer<QWidget> old = bar;
    p.carousel.setTitleBar(new QWidget(&p.carousel));
    // The replaced title bar is deleted within the call; no event loop runs before this check.
    EXPECT_TRUE(old.isNull());
}

TEST(Carousel, TitleBarControlsFollowThePages)
{
    Pages p(3);
    auto *bar = new CarouselWidgetTitleBar(&p.carousel);
    p.carousel.setTitleBar(bar);
    // Page 0 is already current, so the trip to page 1 and back makes real page changes before the
    // buttons are read.
    p.carousel.setCurrentWidget(p.pages.at(0));
    p.carousel.setCurrentWidget(p.pages.at(1));
    p.carousel.setCurrentWidget(p.pages.at(0));
    EXPECT_TRUE(bar->backButton()->isHidden());
    EXPECT_FALSE(bar->forwardButton()->isHidden());
    bar->forwardButton()->click();
    EXPECT_EQ(p.carousel.currentIndex(), 1);
    EXPECT_FALSE(bar->backButton()->isHidden());
    // The switch can hide the button although page 1 has a next page. Turning it on again does not
    // force the button to show: on the last page it is hidden all the same.
    bar->setSlideForwardButtonVisible(false);
    EXPECT_TRUE(bar->forwardButton()->isHidden());
    bar->setSlideForwardButtonVisible(true);
    p.carousel.setCurrentWidget(p.pages.at(2));
    EXPECT_TRUE(bar->forwardButton()->isHidden());
    bar->backButton()->click();
    EXPECT_EQ(p.carousel.currentIndex(), 1);

    p.carousel.setWindowTitle("Options");
    EXPECT_EQ(bar->titleLabel()->text(), "Options");
}

TEST(Carousel, CurrentPageGetsTheFocusAfterAChange)
{
    QWidget window;
    auto *carousel = new CarouselWidget(&window);
    auto *a = new QLabel("a");
    auto *b = new QLabel("b");
    // A QLabel takes no focus by default, so without this policy neither page could receive it.
    a->setFocusPolicy(Qt::StrongFocus);
    b->setFocusPolicy(Qt::StrongFocus);
    carousel->addWidget(a);
    carousel->addWidget(b);
    window.show();
    // A widget reports focus only while its window is the active one.
    QApplication::setActiveWindow(&window);
    carousel->setCurrentWidget(b);
    EXPECT_TRUE(testkit::waitUntil([&] { return b->hasFocus(); }));
}

// A page taken out but left a child goes with the carousel, without the carousel hearing of
// it half destroyed; one deleted later is simply forgotten.
TEST(Carousel, RemovedPagesLeftAsChildrenGoQuietly)
{
    auto *carousel = new CarouselWidget();
    auto *kept = new QLabel("kept");
    auto *removed = new QLabel("removed");
    auto *deletedLater = new QLabel("later");
    carousel->addWidget(kept);
    carousel->addWidget(removed);
    carousel->addWidget(deletedLater);
    carousel->removeWidget(removed);
    carousel->removeWidget(deletedLater);
    EXPECT_EQ(removed->parent(), carousel);
    // Created after the two removals, so a count above zero could come only from the deletion
    // below.
    QSignalSpy removals(carousel, &CarouselWidget::widgetRemoved);
    delete deletedLater;
    EXPECT_EQ(removals.count(), 0);
    EXPECT_EQ(carousel->widgetAt(0), kept);
    // An index past the last page gives null.
    EXPECT_EQ(carousel->widgetAt(1), nullptr);
    QPointer<QLabel> removedWatch(removed);
    delete carousel;
    EXPECT_TRUE(removedWatch.isNull());
}
