/*
 * Tests the tool bar, its room and date pickers, and the whole meetings window. The tool bar tests
 * act on a button, a picker or the model and check that the model, the labels and the button
 * states agree afterwards. The rooms dialog and the calendar are shared between openers, so those
 * tests use two bars to see whose model changes. The window tests wait for visibility and process
 * events before they read geometry or pixels, because layout follows from posted requests and not
 * from the calls themselves.
 */
#include "../fixtures/MeetingsFixture.h"

#include "MeetingsView.h"
#include "impl/MeetingsFilter.h"
#include "impl/MeetingsToolBar.h"
#include "impl/MeetingsViewImpl.h"
#include "impl/MeetingsViewModel.h"
#include "impl/ScheduleDateColumn.h"
#include "impl/ScheduleGridWidget.h"
#include "impl/ScheduleHeader.h"
#include "impl/ScheduleScrollArea.h"
#include "impl/ScheduleTimeLine.h"

#include "SelectRoomsDialog.h"
#include "SelectRoomsWidget.h"
#include "config_sections/GeneralConfig.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWindow.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QMainWindow>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace meetings_test;
using namespace meetings_view_impl;

namespace {

// Both dates must be valid and in order, otherwise the label is three dashes. A single day is
// written as one date, and the first year is left out only when both years match, as in March 30
// to April 5, 2025.
TEST(MeetingsToolBarTextTest, periodLabelNamesTheYearOnceWhenBothEndsShareIt)
{
    struct Case
    {
        QDate start, end;
        QString text;
    };
    const Case cases[] = {
        {QDate(2025, 3, 30), QDate(2025, 4, 5), QStringLiteral("March 30 \u2014 April 5, 2025")},
        {QDate(2025, 12, 29), QDate(2026, 1, 4), QStringLiteral("December 29, 2025 \u2014 January 4, 2026")},
        {QDate(2026, 3, 10), QDate(2026, 3, 10), QStringLiteral("March 10, 2026")},
        {QDate(), QDate(), QStringLiteral("---")},
        {QDate(2026, 3, 10), QDate(2026, 3, 9), QStringLiteral("---")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MeetingsToolBar::periodText(c.start, c.end), c.text);
}

class MeetingsViewTest : public MeetingsFixture
{
protected:
    // Popups are not owned by the test body, so they are deleted here, before the base class takes
    // down what they were opened on.
    void TearDown() override
    {
        for (ToolWidget *w : QApplication::allWidgets().isEmpty() ? QList<ToolWidget *>() : toolWidgets())
            delete w;
        MeetingsFixture::TearDown();
    }

    static QList<ToolWidget *> toolWidgets()
    {
        QList<ToolWidget *> found;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *t = qobject_cast<ToolWidget *>(w))
                found << t;
        return found;
    }

    // Searches the application's whole widget list, nested and hidden widgets included, so a size
    // of 1 proves that a window was reused and not that a second one was merely hidden.
    template<typename T>
    static QList<T *> open()
    {
        QList<T *> found;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *t = qobject_cast<T *>(w))
                found << t;
        return found;
    }

    // One meeting in each of three rooms, on February 2, March 20 and April 1. The filter test
    // counts on the separate rooms and dates, the calendar test on the first and last date.
    void addSpreadMeetings()
    {
        addMessages({
            meeting(1, BoardRoom, QStringLiteral("Feb"), local(2026, 2, 2, 9), Hour),
            meeting(2, DesignRoom, QStringLiteral("Mar"), local(2026, 3, 20, 9), Hour),
            meeting(3, OpsRoom, QStringLiteral("Apr"), local(2026, 4, 1, 9), Hour),
        });
    }

    // Order of the states: to beginning, backward, forward, to end.
    static QList<bool> buttonStates(const MeetingsToolBar &bar)
    {
        return {bar.toBeginningButton()->isEnabled(), bar.backwardButton()->isEnabled(),
                bar.forwardButton()->isEnabled(), bar.toEndButton()->isEnabled()};
    }
};

TEST_F(MeetingsViewTest, navigationMovesByOneDayAndClampsToTheMeetings)
{
    {
        // No meetings and a one-day period at today: nowhere to go.
        MeetingsViewModel empty(context(), nullptr);
        MeetingsToolBar bar(&empty, nullptr);
        EXPECT_EQ(buttonStates(bar), QList<bool>({false, false, false, false}));
        EXPECT_EQ(bar.periodLabel()->text(), QStringLiteral("March 10, 2026"));
    }
    addMessages({
        meeting(1, BoardRoom, QStringLiteral("Feb"), local(2026, 2, 2, 9), Hour),
        meeting(2, DesignRoom, QStringLiteral("Mar"), local(2026, 3, 20, 9), Hour),
    });
    MeetingsViewModel model(context(), nullptr);
    MeetingsToolBar bar(&model, nullptr);
    // Seven days inside the range of the meetings, February 2 to March 20, so all four directions
    // are open. The steps below move both ends by a day and keep the length.
    model.setPeriod(QDate(2026, 3, 3), QDate(2026, 3, 9));
    EXPECT_EQ(buttonStates(bar), QList<bool>({true, true, true, true}));
    bar.backwardButton()->click();
    EXPECT_EQ(model.period(), qMakePair(QDate(2026, 3, 2), QDate(2026, 3, 8)));
    bar.forwardButton()->click();
    EXPECT_EQ(model.period(), qMakePair(QDate(2026, 3, 3), QDate(2026, 3, 9)));
    EXPECT_EQ(bar.periodLabel()->text(), QStringLiteral("March 3 \u2014 March 9, 2026"));

    // The jump puts the last meeting's day at the end of the period and keeps seven days, March 14
    // to 20. Nothing lies beyond, so forward and to end switch off.
    bar.toEndButton()->click();
    EXPECT_EQ(model.period(), qMakePair(QDate(2026, 3, 14), QDate(2026, 3, 20)));
    EXPECT_EQ(buttonStates(bar), QList<bool>({true, true, false, false}));
    bar.toBeginningButton()->click();
    EXPECT_EQ(model.period(), qMakePair(QDate(2026, 2, 2), QDate(2026, 2, 8)));
    EXPECT_EQ(buttonStates(bar), QList<bool>({false, false, true, true}));

    // Today after the last meeting: the period may start as late as today.
    setNow(local(2026, 3, 25, 8));
    bar.toEndButton()->click();
    EXPECT_EQ(model.period(), qMakePair(QDate(2026, 3, 20), QDate(2026, 3, 26)));

    // An invalid period leaves only the jumps and shows "---".
    model.setPeriod(QDate(2026, 3, 9), QDate(2026, 3, 3));
    EXPECT_EQ(bar.periodLabel()->text(), QStringLiteral("---"));
    EXPECT_FALSE(bar.backwardButton()->isEnabled());
    EXPECT_FALSE(bar.forwardButton()->isEnabled());
}

TEST_F(MeetingsViewTest, theRoomFilterAppliesAtOnceAndTheDialogServesOneOpener)
{
    addSpreadMeetings();
    MeetingsViewModel first(context(), nullptr);
    MeetingsViewModel second(context(), nullptr);
    MeetingsToolBar firstBar(&first, nullptr);
    MeetingsToolBar secondBar(&second, nullptr);
    EXPECT_EQ(firstBar.roomFilterButton()->text(), QStringLiteral("Rooms: All"));
    QSignalSpy firstUpdates(first.meetingsFilter(), &MeetingsFilter::updated);
    QSignalSpy secondUpdates(second.meetingsFilter(), &MeetingsFilter::updated);

    // Pressed twice, the first bar is still connected once.
    firstBar.roomFilterButton()->click();
    firstBar.roomFilterButton()->click();
    const QList<SelectRoomsDialog *> dialogs = open<SelectRoomsDialog>();
    ASSERT_EQ(dialogs.size(), 1);
    SelectRoomsDialog *dialog = dialogs.first();
    // Choices take effect as they are made, so the OK button is hidden. isVisibleTo asks about the
    // button's own state, whether or not the dialog is on the screen.
    EXPECT_FALSE(dialog->okButton()->isVisibleTo(dialog));
    dialog->selectRoomsWidget()->setRoomsSelected(FlatSet<qint64>({BoardRoom, DesignRoom}));
    // Two presses and one update: a second connection made by the second press would raise this to
    // 2.
    EXPECT_EQ(firstUpdates.size(), 1);
    EXPECT_EQ(firstBar.roomFilterButton()->text(), QStringLiteral("Rooms: 2"));
    // February and March remain; the April meeting is in OpsRoom, which is not selected.
    EXPECT_EQ(first.meetingsByDate().size(), 2);

    // Another opener takes the same dialog over, preselecting its own rooms.
    secondBar.roomFilterButton()->click();
    EXPECT_EQ(open<SelectRoomsDialog>().size(), 1);
    // The second model has no rooms chosen, so the dialog is cleared for it. The first opener must
    // not take that clearing for a choice: its update count stays at 1 and its two rooms remain,
    // as checked below.
    EXPECT_EQ(dialog->selectRoomsWidget()->selectedRoomIds(), FlatSet<qint64>());
    dialog->selectRoomsWidget()->setRoomsSelected(FlatSet<qint64>({OpsRoom}));
    EXPECT_EQ(secondUpdates.size(), 1);
    EXPECT_EQ(firstUpdates.size(), 1);
    EXPECT_EQ(first.meetingsFilter()->selectedRoomIds(), FlatSet<qint64>({BoardRoom, DesignRoom}));
    EXPECT_EQ(secondBar.roomFilterButton()->text(), QStringLiteral("Rooms: 1"));

    // No room selected means all rooms.
    dialog->selectRoomsWidget()->setRoomsSelected(FlatSet<qint64>());
    EXPECT_EQ(secondBar.roomFilterButton()->text(), QStringLiteral("Rooms: All"));
    EXPECT_EQ(second.meetingsByDate().size(), 3);
}

TEST_F(MeetingsViewTest, oneCalendarForTheWholeApplicationAnswersTheLastOpener)
{
    addSpreadMeetings();
    MeetingsViewModel first(context(), nullptr);
    MeetingsViewModel second(context(), nullptr);
    MeetingsToolBar firstBar(&first, nullptr);
    MeetingsToolBar secondBar(&second, nullptr);
    // Emitting the label's signal stands in for a mouse click. The second emission takes the
    // calendar over, so a picked date goes to the second model alone.
    emit firstBar.periodLabel()->clicked();
    emit secondBar.periodLabel()->clicked();
    const QList<QCalendarWidget *> calendars = open<QCalendarWidget>();
    ASSERT_EQ(calendars.size(), 1);
    QCalendarWidget *calendar = calendars.first();
    EXPECT_EQ(calendar->windowTitle(), QStringLiteral("Select date"));
    // The first and last meeting bound the choice, and the start of the period, today by the
    // fixture's clock, is preselected.
    EXPECT_EQ(calendar->minimumDate(), QDate(2026, 2, 2));
    EXPECT_EQ(calendar->maximumDate(), QDate(2026, 4, 1));
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 3, 10));

    // The calendar destroys itself some time after a date is picked. The guard turns null then,
    // and the raw pointer must not be used any more.
    QPointer<QCalendarWidget> guard(calendar);
    emit calendar->clicked(QDate(2026, 3, 15));
    EXPECT_EQ(second.periodStart(), QDate(2026, 3, 15));
    EXPECT_EQ(first.periodStart(), QDate(2026, 3, 10));
    EXPECT_TRUE(testkit::waitUntil([&] { return guard.isNull(); }));
}

class MeetingsWindowTest : public MeetingsViewTest
{
protected:
    // A window of its own, laid out at the given size.
    std::unique_ptr<MeetingsViewImpl> window(QSize size)
    {
        // The view has no parent and belongs to the caller. Its size is set before it is shown, so
        // the first layout already works with it.
        auto view = std::make_unique<MeetingsViewImpl>(context(), nullptr);
        view->resize(size);
        view->show();
        // ASSERT needs a function that returns void, so a timeout is only recorded here and the
        // test goes on with the view.
        EXPECT_TRUE(testkit::waitUntil([&] { return view->isVisible(); }));
        // Two passes leave room for a layout that is requested only while the first one runs.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return view;
    }
};

TEST_F(MeetingsWindowTest, theViewportWidthDecidesTheDaysAndTheColumnsFillIt)
{
    store(meeting(1, BoardRoom, QStringLiteral("Plan"), local(2026, 3, 11, 9), Hour));
    const auto view = window(QSize(1200, 800));
    MeetingsViewModel *model = view->model();
    const int viewportWidth = view->scrollArea()->viewport()->width();
    // The day count comes from the width of the scroll area itself, while the columns below are
    // fitted to its viewport.
    EXPECT_EQ(model->daysCount(), ScheduleScrollArea::daysForWidth(view->scrollArea()->width(), 150));
    EXPECT_GT(model->daysCount(), 1);
    EXPECT_FALSE(view->header()->isHidden());
    ASSERT_TRUE(testkit::waitUntil([&] { return view->grid()->width() == viewportWidth; }));
    int sum = 0;
    // The sum must match to the pixel, so what is left over when the width is divided has to go
    // into some column.
    for (const ScheduleDateColumn *c : view->grid()->dateColumns())
        sum += c->width();
    EXPECT_EQ(sum, viewportWidth);
    EXPECT_EQ(view->grid()->height(), 26 * 60);
    // Titles start where the columns start, to the right of the time line.
    EXPECT_EQ(view->header()->leftPadding(), view->timeLine()->width());

    // A step of one day keeps the columns, and their meeting widgets, of the days that stay.
    const QList<ScheduleDateColumn *> before = view->grid()->dateColumns();
    // With a single column no day would survive the step, and before.at(1) would not exist.
    ASSERT_GE(before.size(), 2);
    model->setPeriod(model->periodStart().addDays(1), model->periodEnd().addDays(1));
    QCoreApplication::processEvents();
    const QList<ScheduleDateColumn *> after = view->grid()->dateColumns();
    ASSERT_EQ(after.size(), before.size());
    // Compares widget pointers: the column for March 11 is the same object, moved to the first
    // place, not a new one for the same date.
    EXPECT_EQ(after.first(), before.at(1));
    EXPECT_EQ(after.first()->date(), QDate(2026, 3, 11));
    EXPECT_EQ(after.first()->meetingWidgets().size(), 1);
    // The step removes just the first old day, so before.last() still points to a live column and
    // may be read.
    EXPECT_EQ(after.last()->date(), before.last()->date().addDays(1));

    // A taller window scrolls less far.
    QScrollBar *vertical = view->scrollArea()->verticalScrollBar();
    view->resize(1200, 1000);
    QCoreApplication::processEvents();
    // The grid is 1560 pixels high and the range is the part that does not fit; a viewport at
    // least that high leaves 0.
    EXPECT_EQ(vertical->maximum(), std::max(0, 26 * 60 - view->scrollArea()->viewport()->height()));

    // A narrow window shows one day and no day titles.
    view->resize(300, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(model->daysCount(), 1);
    EXPECT_TRUE(view->header()->isHidden());
    // The same size again moves nothing.
    const QRect scrollGeometry = view->scrollArea()->geometry();
    // Posts a layout request by hand; a layout that shifted the scroll area on each run would show
    // here.
    QCoreApplication::postEvent(view.get(), new QEvent(QEvent::LayoutRequest));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->scrollArea()->geometry(), scrollGeometry);
}

TEST_F(MeetingsWindowTest, linesAndTheCurrentTimeMarkerAreDrawnWhereTheHoursAre)
{
    // Set before the window opens, because the opening scroll position depends on the current
    // time.
    setNow(local(2026, 3, 10, 13, 30));
    const auto view = window(QSize(700, 600));
    ScheduleGridWidget *grid = view->grid();
    ASSERT_TRUE(testkit::waitUntil([&] { return grid->width() > 0; }));
    // It opened with the current time in the middle of the viewport.
    QScrollBar *bar = view->scrollArea()->verticalScrollBar();
    const int viewportHeight = view->scrollArea()->viewport()->height();
    // 13:30 lies at 14.5 * 60 = 870. Half the viewport is taken off to centre it, and the clamp
    // keeps the result within the scroll range: a viewport of 560 would give 870 - 280 = 590.
    EXPECT_EQ(bar->value(), std::clamp(870 - viewportHeight / 2, 0, bar->maximum()));
    const QImage image = grid->grab().toImage();
    const QColor accent = MPalette::instance(grid)->accent();
    // The middle of a column, clear of the day lines at the column edges.
    const int x = grid->dateColumns().first()->width() / 2;
    // 13:30 lies 14.5 hours down; hour lines at whole hours, none between.
    EXPECT_EQ(image.pixelColor(x, 870).rgb(), accent.rgb());
    EXPECT_NE(image.pixelColor(x, 869).rgb(), accent.rgb());
    // Row 30 is halfway between two line positions and gives the plain background. Rows 60 and 600
    // are whole hours; 630 is a half hour, where nothing is drawn.
    const QRgb base = image.pixelColor(x, 30).rgb();
    EXPECT_NE(image.pixelColor(x, 60).rgb(), base);
    EXPECT_NE(image.pixelColor(x, 600).rgb(), base);
    EXPECT_EQ(image.pixelColor(x, 630).rgb(), base);
    // A day line at the left edge of every column but the first.
    if (grid->dateColumns().size() > 1) {
        const int dayLine = grid->dateColumns().at(1)->x();
        EXPECT_NE(image.pixelColor(dayLine, 30).rgb(), base);
        EXPECT_EQ(image.pixelColor(dayLine + 5, 30).rgb(), base);
    }

    // Only today's title is highlighted; titles start after the time line.
    ScheduleHeader *header = view->header();
    ASSERT_FALSE(header->isHidden());
    const QImage titles = header->grab().toImage();
    const int padding = header->leftPadding();
    const int firstWidth = grid->dateColumns().first()->width();
    // Today is the first column here, because the period opens on the current date. There is a
    // second cell to compare with, since the header is hidden when one day is shown.
    const QColor todayCell = titles.pixelColor(padding + 3, header->height() / 2);
    const QColor otherCell = titles.pixelColor(padding + firstWidth + 3, header->height() / 2);
    EXPECT_NE(todayCell.rgb(), otherCell.rgb());
    EXPECT_EQ(titles.pixelColor(padding - 3, header->height() / 2).rgb(), otherCell.rgb());

    // Today out of the period: no marker.
    view->model()->setPeriod(QDate(2026, 3, 20), QDate(2026, 3, 20));
    QCoreApplication::processEvents();
    EXPECT_NE(grid->grab().toImage().pixelColor(x, 870).rgb(), accent.rgb());
}

TEST_F(MeetingsWindowTest, theTimeLineLabelsTheHourLinesAndItsWheelScrollsTheSchedule)
{
    const auto view = window(QSize(700, 500));
    ScheduleTimeLine *timeLine = view->timeLine();
    QScrollBar *bar = view->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // At scroll position 0 a row of the time line is the same row of the schedule, so the rows
    // below can be named directly.
    bar->setValue(0);
    QCoreApplication::processEvents();
    const QImage labels = timeLine->grab().toImage();
    // Text at the line of 0:00 (y = 60), nothing at the top edge where no label stands.
    auto inkIn = [&](int top, int bottom) {
        // Pixel (1, 1) lies in the empty strip above the first label and serves as the background.
        const QRgb background = labels.pixelColor(1, 1).rgb();
        int ink = 0;
        for (int y = std::max(0, top); y < std::min(labels.height(), bottom); ++y)
            for (int x = 0; x < labels.width(); ++x)
                ink += labels.pixelColor(x, y).rgb() != background;
        return ink;
    };
    // The 0:00 label sits around its line, so ink is expected in rows 52 to 67. Rows 75 to 104 lie
    // between that label and the next line at 120 and have to be empty.
    EXPECT_GT(inkIn(52, 68), 0);
    EXPECT_EQ(inkIn(0, 30), 0);
    EXPECT_EQ(inkIn(75, 105), 0);

    bar->setValue(100);
    EXPECT_EQ(timeLine->offset(), 100);
    const QPoint inside = timeLine->rect().center();
    // An angle delta of -120 is one notch of a common mouse wheel, turned down.
    QWheelEvent wheel(QPointF(inside), timeLine->mapToGlobal(QPointF(inside)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the time line and not to the scroll area, so the bar moves only if the time line
    // passes the event on; its own offset then has to follow the bar.
    QApplication::sendEvent(timeLine, &wheel);
    EXPECT_GT(bar->value(), 100);
    EXPECT_EQ(timeLine->offset(), bar->value());
}

TEST_F(MeetingsWindowTest, opensOncePerProfileAsAnOverlayOrAWindowOfItsOwn)
{
    alice->mainWindow()->resize(900, 700);
    alice->mainWindow()->show();
    ASSERT_TRUE(testkit::waitUntil([&] { return alice->mainWindow()->isVisible(); }));
    MeetingsView::popup(context());
    // The second call has to come back to the open view, not build another.
    MeetingsView::popup(context());
    ASSERT_EQ(open<MeetingsViewImpl>().size(), 1);
    MeetingsViewImpl *view = open<MeetingsViewImpl>().first();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Meetings"));
    bool inToolWindow = false;
    // Walks up through the parents, since a ToolWindow may be several levels above the view.
    for (QWidget *w = view; w; w = w->parentWidget())
        inToolWindow |= qobject_cast<ToolWindow *>(w) != nullptr;
    EXPECT_FALSE(inToolWindow);
    // The open view has to go first, or the next popup would find it again instead of building one
    // in the new mode.
    qDeleteAll(toolWidgets());
    QCoreApplication::processEvents();

    // The section is read into a local object, so the changed mode counts only once it is saved
    // back to the global configuration, which has to happen before the popup.
    GeneralConfig general = GeneralConfig::getFrom(ApplicationConfig::global());
    general.m_viewMode = ViewMode::Split;
    general.saveTo(ApplicationConfig::global());
    MeetingsView::popup(context());
    ASSERT_EQ(open<MeetingsViewImpl>().size(), 1);
    inToolWindow = false;
    for (QWidget *w = open<MeetingsViewImpl>().first(); w; w = w->parentWidget())
        inToolWindow |= qobject_cast<ToolWindow *>(w) != nullptr;
    EXPECT_TRUE(inToolWindow);
}

} // namespace
