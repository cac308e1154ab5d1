/*
 * Checks the 12-hour and 24-hour time inputs: which form is created, how hours are shown and
 * converted, how steps wrap, and how many signals setTime() causes. Most tests set a QTime and
 * compare both time() and the spin box texts, so display and stored value are checked together.
 * The locale test evaluates its widget in child processes, as the notation comes from the system
 * locale.
 */
#include "DateTimeTestUtil.h"

#include "widgets/date_time/TimeInputWidget.h"
#include "widgets/date_time/impl/DateTimeSpinBoxes.h"
#include "widgets/date_time/impl/TimeForms.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace date_time_duration_impl;

namespace {

// Tests the real type of the created object, independently of what the clock query reports. A null
// widget counts as not 12-hour.
bool is12HourForm(TimeInputWidget *widget)
{
    return dynamic_cast<Time12HourWidget *>(widget) != nullptr;
}

} // namespace

TEST(TimeInput, NotationFollowsTheLocale)
{
    const struct
    {
        const char *locale;
        int expectedExit; // 12 for the 12-hour form, 24 for the 24-hour form
    } cases[] = {{"en_US.UTF-8", 12}, {"de_DE.UTF-8", 24}, {"C", 24}};
    for (const auto &c : cases) {
        // Must be set before EXPECT_EXIT starts the child; the old value returns at the end of
        // each pass.
        ScopedLocale locale(c.locale);
        EXPECT_EXIT(
            {
                TimeInputWidget *widget = TimeInputWidget::createInstance(nullptr);
                const bool twelve = TimeInputWidget::isSystemClockUse12HourFormat();
                std::exit(twelve == is12HourForm(widget) ? (twelve ? 12 : 24) : 1);
            },
            ::testing::ExitedWithCode(c.expectedExit), "")
            << c.locale;
    }
}

TEST(TimeInput, TwelveHourDisplayTable)
{
    const struct
    {
        QTime time;
        const char *hours, *minutes, *meridiem;
    } cases[] = {
        {QTime(0, 15), "12", "15", "AM"},
        {QTime(12, 0), "12", "00", "PM"},
        {QTime(13, 5), "01", "05", "PM"},
        {QTime(11, 59), "11", "59", "AM"},
        {QTime(23, 0), "11", "00", "PM"},
    };
    for (const auto &c : cases) {
        Time12HourWidget widget;
        widget.setTime(c.time);
        EXPECT_EQ(shownText(widget.hoursSpinBox()), c.hours) << c.time.toString().toStdString();
        EXPECT_EQ(shownText(widget.minutesSpinBox()), c.minutes);
        EXPECT_EQ(shownText(widget.meridiemSpinBox()), c.meridiem);
        EXPECT_EQ(widget.time(), c.time);
    }
}

TEST(TimeInput, HourConversions)
{
    Time12HourWidget widget;
    // This is the hour modulo 12 with 0 written as 12: 0 and 12 give 12, 13 gives 1, 23 gives 11.
    const int to12[24] = {12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(widget.convert24HourTo12HourFormat(h), to12[h]) << h;
    // The conversion back depends on the meridiem box, where 1 is AM and 2 is PM, so the box is
    // set first. In AM 12 becomes 0; in PM 7 becomes 19.
    widget.meridiemSpinBox()->setValue(1);
    EXPECT_EQ(widget.convert12HourTo24HourFormat(12), 0);
    EXPECT_EQ(widget.convert12HourTo24HourFormat(7), 7);
    widget.meridiemSpinBox()->setValue(2);
    EXPECT_EQ(widget.convert12HourTo24HourFormat(12), 12);
    EXPECT_EQ(widget.convert12HourTo24HourFormat(7), 19);
}

TEST(TimeInput, MeridiemSwitchMovesTheHour)
{
    Time12HourWidget widget;
    widget.setTime(QTime(0, 40));
    widget.meridiemSpinBox()->stepUp();
    EXPECT_EQ(widget.time(), QTime(12, 40));
    // Also brings the meridiem back to AM, so the next step up goes to PM again and adds twelve
    // hours.
    widget.setTime(QTime(7, 10));
    widget.meridiemSpinBox()->stepUp();
    EXPECT_EQ(widget.time(), QTime(19, 10));
}

TEST(TimeInput, HoursPassTwelveWithoutChangingTheMeridiem)
{
    Time12HourWidget widget;
    widget.setTime(QTime(11, 20));
    // From 11 the box goes to 12, which in AM means hour 0; the next step wraps from 12 to 1. The
    // time thus runs 11:20, 0:20, 1:20.
    widget.hoursSpinBox()->stepUp();
    EXPECT_EQ(shownText(widget.meridiemSpinBox()), "AM");
    EXPECT_EQ(widget.time(), QTime(0, 20));
    widget.hoursSpinBox()->stepUp();
    EXPECT_EQ(widget.time(), QTime(1, 20));
}

TEST(TimeInput, MinutesWrapWithoutChangingTheHour)
{
    Time24HourWidget widget;
    widget.setTime(QTime(8, 59));
    widget.minutesSpinBox()->stepUp();
    EXPECT_EQ(widget.time(), QTime(8, 0));
    widget.hoursSpinBox()->setValue(23);
    widget.hoursSpinBox()->stepUp();
    EXPECT_EQ(widget.time(), QTime(0, 0));
}

TEST(TimeInput, SetTimeSignalCounts)
{
    Time24HourWidget widget;
    widget.setTime(QTime(10, 15, 0));
    // The spy starts after the first setTime(), so its signals are not counted.
    QSignalSpy spy(&widget, &TimeInputWidget::changed);
    widget.setTime(QTime(10, 15, 42));
    // Only the seconds differ. The spin boxes show no change, yet the new value must still be
    // announced once.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(widget.time(), QTime(10, 15, 42));

    spy.clear();
    widget.setTime(QTime(11, 16, 7, 5));
    // Hour, minute and the part below the minute all differ here, which gives three signals.
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(widget.time(), QTime(11, 16, 7, 5));

    spy.clear();
    widget.setTime(QTime(11, 16, 7, 5));
    EXPECT_EQ(spy.count(), 0);
}

TEST(TimeInput, TwoDigitTexts)
{
    TimeNotationSpinBox box;
    EXPECT_EQ(shownText(&box), "0");
    // A new box shows its number without padding until refreshText() runs; after that, setValue()
    // gives two digits by itself.
    refreshText(&box);
    EXPECT_EQ(shownText(&box), "00");
    box.setValue(5);
    EXPECT_EQ(shownText(&box), "05");
    box.setValue(42);
    EXPECT_EQ(shownText(&box), "42");

    MeridiemSpinBox meridiem;
    EXPECT_EQ(meridiem.textFromValue(1), "AM");
    EXPECT_EQ(meridiem.textFromValue(2), "PM");
    // Values other than 1 and 2 have no meridiem and give an empty text.
    EXPECT_EQ(meridiem.textFromValue(3), "");
    EXPECT_EQ(shownText(&meridiem), "AM");
}

TEST(TimeInput, TwentyFourHourFormHasTheHint)
{
    Time24HourWidget widget;
    widget.setTime(QTime(17, 3));
    EXPECT_EQ(shownText(widget.hoursSpinBox()), "17");
    EXPECT_EQ(shownText(widget.minutesSpinBox()), "03");
    EXPECT_EQ(widget.hoursSpinBox()->range(), std::make_pair(0, 23));
}
