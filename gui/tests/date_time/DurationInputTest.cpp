/*
 * Drives the duration input and the combined date, time and duration widget through setters and
 * spin box steps, then reads the result back as times, shown text, row counts or numbers of
 * changed signals. Each test builds its own widgets, so no state passes from one to the next. The
 * row test alone shows a window, because the row count is read there after real resizes.
 */
#include "DateTimeTestUtil.h"

#include "widgets/date_time/DateInputWidget.h"
#include "widgets/date_time/DateTimeDurationWidget.h"
#include "widgets/date_time/DurationInputWidget.h"
#include "widgets/date_time/TimeInputWidget.h"

#include "testkit/LogCapture.h"

#include <QApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(DurationInput, ReadsAndBounds)
{
    // The capture has to exist before setTime(12:00) below, which logs the out-of-range message
    // checked at the end.
    testkit::LogCapture log;
    DurationInputWidget input;
    EXPECT_EQ(input.time(), QTime(0, 30));
    EXPECT_EQ(shownText(input.hoursSpinBox()), "00");
    EXPECT_EQ(shownText(input.minutesSpinBox()), "30");
    // With hours at 0 this would be an empty duration, and the widget answers with its lower bound
    // of one minute.
    input.minutesSpinBox()->setValue(0);
    EXPECT_EQ(input.time(), QTime(0, 1));
    input.setTime(QTime(12, 0));
    EXPECT_EQ(input.time(), QTime(10, 0));
    EXPECT_EQ(shownText(input.hoursSpinBox()), "10");
    EXPECT_TRUE(log.containsSubstring("Setting MSpinbox out of range value"));
}

TEST(DurationInput, Wraps)
{
    DurationInputWidget input;
    // Puts both boxes on their last values, 10 and 59, so one step up must wrap each to 0.
    input.setTime(QTime(10, 59));
    input.hoursSpinBox()->stepUp();
    input.minutesSpinBox()->stepUp();
    EXPECT_EQ(input.hoursSpinBox()->value(), 0);
    EXPECT_EQ(input.minutesSpinBox()->value(), 0);
}

TEST(DateTimeDuration, SettersEmitOnlyOnChange)
{
    DateTimeDurationWidget widget;
    QSignalSpy spy(&widget, &DateTimeDurationWidget::changed);
    widget.setDateAndTime(widget.dateAndTime());
    EXPECT_EQ(spy.count(), 0);
    const QDateTime start(QDate(2030, 5, 6), QTime(14, 45));
    widget.setDateAndTime(start);
    // Date and time change together here, so only a lower limit is set on the number of signals.
    EXPECT_GE(spy.count(), 1);
    EXPECT_EQ(widget.dateAndTime(), start);

    spy.clear();
    widget.setDuration(widget.duration());
    EXPECT_EQ(spy.count(), 0);
    widget.setDuration(QTime(1, 15));
    EXPECT_GE(spy.count(), 1);
    EXPECT_EQ(widget.duration(), QTime(1, 15));
}

TEST(DateTimeDuration, KeepsTheSecondsOfTheTimeInput)
{
    DateTimeDurationWidget widget;
    const QTime held = widget.timeInput()->time();
    EXPECT_EQ(widget.dateAndTime().time(), held);
    EXPECT_EQ(widget.dateAndTime().date(), widget.dateInput()->date());
}

TEST(DateTimeDuration, RowsFollowTheHeight)
{
    // A child widget, so no window minimum size holds its height.
    QWidget window;
    window.resize(2100, 600);
    auto &widget = *new DateTimeDurationWidget(&window);
    const QSize hint = widget.sizeHint();
    // The width stays at 2000 throughout, so only the height decides the number of rows.
    widget.resize(2000, hint.height());
    window.show();
    // Pending resize and layout events must run before rowCount() is read.
    QApplication::processEvents();
    EXPECT_EQ(widget.rowCount(), 3);

    // Two rows need less height than three, one row less than two.
    widget.resize(2000, hint.height() - 1);
    QApplication::processEvents();
    const int rowsAtSlightlyLess = widget.rowCount();
    EXPECT_LT(rowsAtSlightlyLess, 3);

    widget.resize(2000, 10);
    QApplication::processEvents();
    EXPECT_EQ(widget.rowCount(), 1);
    // The hint never shrinks.
    EXPECT_EQ(widget.sizeHint().height(), hint.height());
}

TEST(DateTimeDuration, ChildSignalsReachChanged)
{
    DateTimeDurationWidget widget;
    QSignalSpy spy(&widget, &DateTimeDurationWidget::changed);
    widget.durationInput()->minutesSpinBox()->stepUp();
    EXPECT_EQ(spy.count(), 1);
    // The spy is not cleared, so the second step must add exactly one signal to the first.
    widget.dateInput()->daySpinBox()->stepUp();
    EXPECT_EQ(spy.count(), 2);
}
