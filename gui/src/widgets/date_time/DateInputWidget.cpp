/*
 * Keeps a date in step with three spin boxes. Edits and setDate take the same path: a box changes,
 * its handler limits the day if the month or year is new, rebuilds m_date and emits changed. One
 * setDate call can therefore emit several times, with in-between dates.
 */
#include "widgets/date_time/DateInputWidget.h"

#include "dpi/DpiInfo.h"
#include "widgets/date_time/impl/DateTimeSpinBoxes.h"

#include <QBoxLayout>
#include <QTimer>

#include <algorithm>

using namespace date_time_duration_impl;

DateInputWidget::DateInputWidget(QWidget *parent)
    : QWidget(parent)
    , m_date(QDate::currentDate())
    , m_day(new MSpinBox(this))
    , m_month(new MonthSpinBox(this))
    , m_year(new MSpinBox(this))
{
    setUpVerticalLoop(m_day, 1, m_date.daysInMonth(), m_date.day());
    m_month->setEditable(true);
    m_month->setValue(m_date.month());
    setUpVerticalLoop(m_year, 1970, 2100, m_date.year());

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(6));
    for (MSpinBox *box : {m_day, m_month, m_year})
        layout->addWidget(box, 0, Qt::AlignVCenter);

    // Connected only after the boxes hold today's date, so filling them emits nothing.
    connect(m_day, &MSpinBox::valueChanged, this, &DateInputWidget::onDayChanged);
    connect(m_month, &MSpinBox::valueChanged, this, &DateInputWidget::onMonthChanged);
    connect(m_year, &MSpinBox::valueChanged, this, &DateInputWidget::onYearChanged);
    QTimer::singleShot(0, m_day, [day = m_day] { day->setFocus(Qt::OtherFocusReason); });
}

void DateInputWidget::setDate(const QDate &date)
{
    m_year->setValue(date.year());
    m_month->setValue(date.month());
    // The day comes last, when its range already fits the new month: going from 30 April to 31
    // May, 31 would lie outside 1 to 30 before.
    m_day->setValue(date.day());
}

void DateInputWidget::setYearRange(int minimum, int maximum)
{
    m_year->setRange(minimum, maximum);
}

void DateInputWidget::boundDayTo(int daysInMonth)
{
    m_day->setRange(1, daysInMonth);
    m_day->setValue(std::clamp(m_day->value(), 1, daysInMonth));
}

void DateInputWidget::onDayChanged(int day)
{
    m_date = QDate(m_date.year(), m_date.month(), day);
    emit changed();
}

void DateInputWidget::onMonthChanged(int month)
{
    // The day is limited before the date is built: from 31 January 2024 to February the limit is
    // 29 and the result 29 February, while QDate(2024, 2, 31) would be invalid.
    boundDayTo(QDate(m_date.year(), month, 1).daysInMonth());
    m_date = QDate(m_date.year(), month, m_day->value());
    emit changed();
}

void DateInputWidget::onYearChanged(int year)
{
    boundDayTo(QDate(year, m_date.month(), 1).daysInMonth());
    m_date = QDate(year, m_date.month(), m_day->value());
    emit changed();
}
