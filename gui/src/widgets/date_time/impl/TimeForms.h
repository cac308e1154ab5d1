/*
 * Declares the two concrete time inputs, one per clock form, and the hint label helper they share
 * with the duration input. Both forms inherit m_time and differ in how their boxes map to its
 * hour.
 */
#pragma once

#include "widgets/date_time/TimeInputWidget.h"

class MLabel;

namespace date_time_duration_impl {

class MeridiemSpinBox;
class TimeNotationSpinBox;

// The hour box runs from 1 to 12, so the AM/PM box is needed to get back to the 24-hour m_time.
class Time12HourWidget : public TimeInputWidget
{
    Q_OBJECT

public:
    explicit Time12HourWidget(QWidget *parent = nullptr);
    void setTime(const QTime &time) override;
    int convert24HourTo12HourFormat(int hour) const;
    int convert12HourTo24HourFormat(int hour) const;

    TimeNotationSpinBox *hoursSpinBox() const { return m_hours; }
    TimeNotationSpinBox *minutesSpinBox() const { return m_minutes; }
    MeridiemSpinBox *meridiemSpinBox() const { return m_meridiem; }

private slots:
    void onHoursChanged(int hours);
    void onMinutesChanged(int minutes);
    void onMeridiemChanged(int meridiem);

private:
    TimeNotationSpinBox *m_hours;
    MLabel *m_colon;
    TimeNotationSpinBox *m_minutes;
    // Holds 1 for AM and 2 for PM.
    MeridiemSpinBox *m_meridiem;
};

// The hour box runs from 0 to 23 and its value goes into m_time unchanged.
class Time24HourWidget : public TimeInputWidget
{
    Q_OBJECT

public:
    explicit Time24HourWidget(QWidget *parent = nullptr);
    void setTime(const QTime &time) override;

    TimeNotationSpinBox *hoursSpinBox() const { return m_hours; }
    TimeNotationSpinBox *minutesSpinBox() const { return m_minutes; }

private slots:
    void onHoursChanged(int hours);
    void onMinutesChanged(int minutes);

private:
    TimeNotationSpinBox *m_hours;
    MLabel *m_colon;
    TimeNotationSpinBox *m_minutes;
    // Fixed "h:m" text in the place where the 12-hour form has its AM/PM box.
    MLabel *m_hint;
};

// A dimmed label (text contrast level 2).
MLabel *createHintLabel(const QString &text, QWidget *parent);

} // namespace date_time_duration_impl
