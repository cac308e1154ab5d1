/*
 * Holds a time of day and edits it in either a 12-hour or a 24-hour row of spin boxes.
 * createInstance() picks the form from the system locale. In both forms m_time is the 24-hour
 * truth: a box change runs a slot that rebuilds m_time and calls storeTime(), which emits
 * changed(). setTime() works through the same boxes and ends with finishSetTime() for the parts
 * the boxes cannot show.
 */
#include "widgets/date_time/TimeInputWidget.h"

#include "dpi/DpiInfo.h"
#include "widgets/label/MLabel.h"
#include "widgets/date_time/impl/DateTimeSpinBoxes.h"
#include "widgets/date_time/impl/TimeForms.h"

#include <QBoxLayout>
#include <QLocale>

TimeInputWidget::TimeInputWidget(QWidget *parent)
    : QWidget(parent)
    , m_time(QTime::currentTime())
{
}

TimeInputWidget *TimeInputWidget::createInstance(QWidget *parent)
{
    if (isSystemClockUse12HourFormat())
        return new date_time_duration_impl::Time12HourWidget(parent);
    return new date_time_duration_impl::Time24HourWidget(parent);
}

// In Qt date-time patterns "AP" or "ap" marks the AM/PM field, so its presence means a 12-hour
// clock; hence the match ignores case.
bool TimeInputWidget::isSystemClockUse12HourFormat()
{
    return QLocale::system().dateTimeFormat(QLocale::LongFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive);
}

void TimeInputWidget::storeTime(const QTime &time)
{
    // Stored before the signal, so a listener that calls time() reads the new value.
    m_time = time;
    emit changed();
}

// Call this after the boxes are set, as it keeps the hour and minute already in m_time. With
// m_time at 09:15:00 and an argument of 09:15:42, it stores 09:15:42.
void TimeInputWidget::finishSetTime(const QTime &time)
{
    if (m_time != time)
        storeTime(QTime(m_time.hour(), m_time.minute(), time.second(), time.msec()));
}

namespace date_time_duration_impl {

namespace {

QHBoxLayout *rowLayout(QWidget *owner, std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(owner).dipToLogicalX(4));
    for (QWidget *widget : widgets)
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    return layout;
}

} // namespace

MLabel *createHintLabel(const QString &text, QWidget *parent)
{
    auto *label = new MLabel(text, parent);
    label->setTextContrastLevel(2);
    return label;
}

Time12HourWidget::Time12HourWidget(QWidget *parent)
    : TimeInputWidget(parent)
    , m_hours(new TimeNotationSpinBox(this))
    , m_colon(new MLabel(QStringLiteral(":"), this))
    , m_minutes(new TimeNotationSpinBox(this))
    , m_meridiem(new MeridiemSpinBox(this))
{
    // All boxes get their values before the connections below, so construction neither rewrites
    // m_time nor emits changed().
    m_meridiem->setValue(m_time.hour() < 12 ? 1 : 2);
    setUpVerticalLoop(m_hours, 1, 12, convert24HourTo12HourFormat(m_time.hour()));
    setUpVerticalLoop(m_minutes, 0, 59, m_time.minute());
    rowLayout(this, {m_hours, m_colon, m_minutes, m_meridiem});
    connect(m_hours, &MSpinBox::valueChanged, this, &Time12HourWidget::onHoursChanged);
    connect(m_minutes, &MSpinBox::valueChanged, this, &Time12HourWidget::onMinutesChanged);
    connect(m_meridiem, &MSpinBox::valueChanged, this, &Time12HourWidget::onMeridiemChanged);
}

// Midnight and noon both show as 12; other hours after noon lose 12, so 15 becomes 3 and 9 stays
// 9.
int Time12HourWidget::convert24HourTo12HourFormat(int hour) const
{
    if (hour == 0 || hour == 12)
        return 12;
    return hour < 12 ? hour : hour - 12;
}

// The result depends on the current AM/PM box as well as on the argument: 3 gives 3 or 15, while
// 12 gives 0 for AM and 12 for PM.
int Time12HourWidget::convert12HourTo24HourFormat(int hour) const
{
    const bool pm = m_meridiem->value() == 2;
    if (hour == 12)
        return pm ? 12 : 0;
    return pm ? hour + 12 : hour;
}

// Each box that reports a change stores a time of its own, so listeners can see a step in between.
// Going from 09:00 to 15:00, the switch to PM stores 21:00 and the hour 3 then stores 15:00.
void Time12HourWidget::setTime(const QTime &time)
{
    m_meridiem->setValue(time.hour() < 12 ? 1 : 2);
    m_hours->setValue(convert24HourTo12HourFormat(time.hour()));
    m_minutes->setValue(time.minute());
    finishSetTime(time);
}

void Time12HourWidget::onHoursChanged(int hours)
{
    storeTime(QTime(convert12HourTo24HourFormat(hours), m_time.minute(), m_time.second(), m_time.msec()));
}

void Time12HourWidget::onMinutesChanged(int minutes)
{
    storeTime(QTime(m_time.hour(), minutes, m_time.second(), m_time.msec()));
}

// The hour box keeps its number when the half of the day flips, so the hour is converted again
// from that box.
void Time12HourWidget::onMeridiemChanged(int)
{
    storeTime(QTime(convert12HourTo24HourFormat(m_hours->value()), m_time.minute(), m_time.second(), m_time.msec()));
}

Time24HourWidget::Time24HourWidget(QWidget *parent)
    : TimeInputWidget(parent)
    , m_hours(new TimeNotationSpinBox(this))
    , m_colon(new MLabel(QStringLiteral(":"), this))
    , m_minutes(new TimeNotationSpinBox(this))
    , m_hint(createHintLabel(QStringLiteral("h:m"), this))
{
    setUpVerticalLoop(m_hours, 0, 23, m_time.hour());
    setUpVerticalLoop(m_minutes, 0, 59, m_time.minute());
    rowLayout(this, {m_hours, m_colon, m_minutes, m_hint});
    connect(m_hours, &MSpinBox::valueChanged, this, &Time24HourWidget::onHoursChanged);
    connect(m_minutes, &MSpinBox::valueChanged, this, &Time24HourWidget::onMinutesChanged);
}

// Box values equal the stored hours here, so no conversion is needed.
void Time24HourWidget::setTime(const QTime &time)
{
    m_hours->setValue(time.hour());
    m_minutes->setValue(time.minute());
    finishSetTime(time);
}

void Time24HourWidget::onHoursChanged(int hours)
{
    // Seconds and milliseconds are carried over, so editing the hour does not lose them.
    storeTime(QTime(hours, m_time.minute(), m_time.second(), m_time.msec()));
}

void Time24HourWidget::onMinutesChanged(int minutes)
{
    storeTime(QTime(m_time.hour(), minutes, m_time.second(), m_time.msec()));
}

} // namespace date_time_duration_impl
