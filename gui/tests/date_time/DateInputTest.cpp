/*
 * Checks a date field, the picker dialog it opens and the day, month and year input inside that
 * dialog. The field creates the dialog with a starting date and a year range; the date chosen
 * there reaches the field through the apply button, unless the field has become read-only
 * meanwhile. Inside the input the three spin boxes depend on each other: the month and year set
 * the highest day, and a day beyond it is lowered so that the date stays valid.
 */
#include "DateTimeTestUtil.h"

#include "internationalization/TrCommon.h"
#include "widgets/date_time/DateInputDialog.h"
#include "widgets/date_time/DateInputWidget.h"
#include "widgets/date_time/MDateEdit.h"
#include "widgets/date_time/impl/DateTimeSpinBoxes.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <gtest/gtest.h>

TEST(DateEdit, NewFieldShowsNothingAndNullDateChangesNothing)
{
    MDateEdit edit;
    EXPECT_TRUE(edit.label()->text().isEmpty());
    EXPECT_FALSE(edit.calendarButton()->isHidden());
    QSignalSpy spy(&edit, &MDateEdit::dateChanged);
    // The stored date is null already, so this is no change and the label stays empty. A null date
    // set after a real one shows a text instead, as the next test checks.
    edit.setDate(QDate());
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(edit.label()->text().isEmpty());
}

TEST(DateEdit, SetDateEmitsOnceAfterTheLabelIsRefreshed)
{
    MDateEdit edit;
    edit.setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    QString labelAtSignal;
    // The label is read inside the handler, so the check fails if the signal goes out before the
    // label is refreshed.
    QObject::connect(&edit, &MDateEdit::dateChanged, &edit, [&] { labelAtSignal = edit.label()->text(); });
    QSignalSpy spy(&edit, &MDateEdit::dateChanged);
    edit.setDate(QDate(2021, 4, 3));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(labelAtSignal, "03.04.2021");
    // Setting an equal date sends no second signal.
    edit.setDate(QDate(2021, 4, 3));
    EXPECT_EQ(spy.count(), 1);

    // An empty format makes the field fall back to the long format of the system locale.
    edit.setDisplayFormat(QString());
    EXPECT_EQ(edit.label()->text(), QLocale::system().toString(QDate(2021, 4, 3), QLocale::LongFormat));
    edit.setDate(QDate());
    EXPECT_EQ(edit.label()->text(), TrCommon::undefined());
}

TEST(DateEdit, PickerOpensOnTheDateOrOnFirstJanuary1990)
{
    MDateEdit edit;
    // A missing date and one in the future both open the picker on the first of January 1990.
    // Today is still taken as it is, so the limit includes the present day.
    const struct
    {
        QDate stored, expected;
    } cases[] = {
        {QDate(), QDate(1990, 1, 1)},
        {QDate::currentDate().addDays(1), QDate(1990, 1, 1)},
        {QDate(2001, 2, 3), QDate(2001, 2, 3)},
        {QDate::currentDate(), QDate::currentDate()},
    };
    for (const auto &c : cases) {
        edit.setDate(c.stored);
        // The dialog comes without a parent, so the caller owns it and has to delete it.
        std::unique_ptr<DateInputDialog> dialog(edit.createDateInputDialog());
        EXPECT_EQ(dialog->parent(), nullptr);
        EXPECT_EQ(dialog->date(), c.expected) << c.stored.toString().toStdString();
    }
}

TEST(DateEdit, PickerOpensAsOneToolPanelPerField)
{
    QWidget window;
    auto *edit = new MDateEdit(&window);
    auto *other = new MDateEdit(&window);
    other->move(0, 100);
    window.resize(600, 500);
    window.show();
    clickButton(edit->calendarButton());
    // Applying closes the picker, which is deleted later from the event loop; the QPointer shows
    // when that has happened.
    QPointer<DateInputDialog> dialog = edit->findDateInputDialog();
    ASSERT_TRUE(dialog);
    // Each field has its own key, under which its panel can be found again.
    ToolWidget *panel = ToolWidget::find(edit->dateInputDialogKey());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isAncestorOf(dialog));
    EXPECT_EQ(panel->host(), &window);
    EXPECT_TRUE(testkit::waitUntil([&] { return dialog->isVisible(); }));
    EXPECT_EQ(dialog->windowTitle(), "Date Picker");

    // A second click raises the same picker; another field has its own.
    clickButton(edit->calendarButton());
    EXPECT_EQ(edit->findDateInputDialog(), dialog);
    EXPECT_EQ(ToolWidget::find(edit->dateInputDialogKey()), panel);
    EXPECT_EQ(other->findDateInputDialog(), nullptr);

    dialog->setDate(QDate(1999, 12, 24));
    QSignalSpy spy(edit, &MDateEdit::dateChanged);
    clickButton(dialog->applyButton());
    EXPECT_EQ(edit->date(), QDate(1999, 12, 24));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
}

TEST(DateEdit, CancelClosesWithoutChange)
{
    QWidget window;
    auto *edit = new MDateEdit(&window);
    edit->setDate(QDate(2000, 1, 1));
    window.resize(600, 500);
    window.show();
    edit->popupDateInputDialog();
    QPointer<DateInputDialog> dialog = edit->findDateInputDialog();
    ASSERT_TRUE(dialog);
    // Gives the dialog a date that differs from the field's, so a cancel that applied it would be
    // noticed.
    dialog->setDate(QDate(2005, 5, 5));
    clickButton(dialog->cancelButton());
    EXPECT_TRUE(testkit::waitUntil([&] { return dialog.isNull(); }));
    EXPECT_EQ(edit->date(), QDate(2000, 1, 1));
}

TEST(DateEdit, ReadOnlyHidesTheButtonAndIgnoresAnOpenPicker)
{
    QWidget window;
    auto *edit = new MDateEdit(&window);
    edit->setDate(QDate(2000, 1, 1));
    window.resize(600, 500);
    window.show();
    edit->popupDateInputDialog();
    DateInputDialog *dialog = edit->findDateInputDialog();
    ASSERT_NE(dialog, nullptr);
    // Set while the picker is open: the picker stays, but its apply button no longer changes the
    // field.
    edit->setReadOnly(true);
    EXPECT_TRUE(edit->calendarButton()->isHidden());
    dialog->setDate(QDate(2010, 10, 10));
    clickButton(dialog->applyButton());
    EXPECT_EQ(edit->date(), QDate(2000, 1, 1));
}

TEST(DateEdit, YearRangeReachesThePicker)
{
    MDateEdit edit;
    edit.setYearRange(2000, 2010);
    edit.setDate(QDate(2005, 6, 7));
    std::unique_ptr<DateInputDialog> dialog(edit.createDateInputDialog());
    EXPECT_EQ(dialog->dateInput()->yearSpinBox()->range(), std::make_pair(2000, 2010));
}

TEST(DateInput, DayFollowsMonthAndYear)
{
    DateInputWidget input;
    input.setDate(QDate(2023, 1, 31));
    ASSERT_EQ(input.date(), QDate(2023, 1, 31));
    QSignalSpy spy(&input, &DateInputWidget::changed);
    // The 31st does not exist in February, so the day is lowered to 28 as well.
    input.monthSpinBox()->stepUp();
    EXPECT_EQ(input.date(), QDate(2023, 2, 28));
    EXPECT_EQ(spy.count(), 2); // the day moved, then the month
    EXPECT_EQ(input.daySpinBox()->maximum(), 28);

    // The input still stands at 28 February 2023, where 29 is out of range. The year and month
    // must therefore take effect before the day, or the day would be cut to 28.
    input.setDate(QDate(2024, 2, 29));
    EXPECT_EQ(input.date(), QDate(2024, 2, 29));
    input.yearSpinBox()->stepDown();
    EXPECT_EQ(input.date(), QDate(2023, 2, 28));
    EXPECT_TRUE(input.date().isValid());
    // Back in the leap year the highest day is 29 again, but the day itself stays at 28 until it
    // is stepped up.
    input.yearSpinBox()->stepUp();
    EXPECT_EQ(input.daySpinBox()->maximum(), 29);
    input.daySpinBox()->stepUp();
    EXPECT_EQ(input.date(), QDate(2024, 2, 29));
}

TEST(DateInput, DayAndYearWrapAround)
{
    DateInputWidget input;
    input.setDate(QDate(2100, 1, 31));
    // A wrap stays within its own box: the day goes from 31 to 1 and the month does not move on.
    input.daySpinBox()->stepUp();
    EXPECT_EQ(input.date(), QDate(2100, 1, 1));
    // Without a range set, the years run from 1970 to 2100, and stepping past the end starts again
    // at 1970.
    input.yearSpinBox()->stepUp();
    EXPECT_EQ(input.date(), QDate(1970, 1, 1));
}

TEST(DateInput, YearOutsideTheRangeIsBounded)
{
    testkit::LogCapture log;
    DateInputWidget input;
    input.setDate(QDate(1950, 3, 4));
    // Just the year is raised to the lower bound; the month and day are kept.
    EXPECT_EQ(input.date(), QDate(1970, 3, 4));
    EXPECT_TRUE(log.containsSubstring("Setting MSpinbox out of range value"));
}

TEST(DateInput, DaySpinBoxTakesTheFocusOnTheNextTurn)
{
    QWidget window;
    auto *input = new DateInputWidget(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // The focus goes to the text view inside the spin box, so that is the widget to ask. It can
    // get there only in an active window.
    EXPECT_TRUE(testkit::waitUntil([&] { return input->daySpinBox()->d()->textView->hasFocus(); }));
}

TEST(DateInput, MonthShowsShortStandaloneNames)
{
    date_time_duration_impl::MonthSpinBox month;
    const QLocale locale = QLocale::system();
    EXPECT_EQ(shownText(&month), locale.standaloneMonthName(1, QLocale::ShortFormat));
    month.setValue(12);
    EXPECT_EQ(shownText(&month), locale.standaloneMonthName(12, QLocale::ShortFormat));
    // Numbers outside 1 to 12 give an empty text instead of a wrapped month; wrapping belongs to
    // stepping, as shown below.
    EXPECT_EQ(month.textFromValue(13), "");
    EXPECT_EQ(month.textFromValue(0), "");
    month.stepUp();
    EXPECT_EQ(month.value(), 1);
}

TEST(DateInput, EnglishMonthNames)
{
    // The child process starts with this locale.
    ScopedLocale locale("en_US.UTF-8");
    // The statement runs in a child process, where a failed expectation would not reach this
    // test's result. The outcome is therefore handed back as the exit code, 0 when both names
    // match.
    EXPECT_EXIT(
        {
            date_time_duration_impl::MonthSpinBox month;
            const bool ok = month.textFromValue(1) == "Jan" && month.textFromValue(12) == "Dec";
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
