#pragma once

#include <QTime>
#include <QWidget>

// A time of day from hour and minute spin boxes, in the system's 12- or 24-hour form.
class TimeInputWidget : public QWidget
{
    Q_OBJECT

public:
    static TimeInputWidget *createInstance(QWidget *parent);
    static bool isSystemClockUse12HourFormat();

    QTime time() const { return m_time; }
    virtual void setTime(const QTime &time) = 0;

signals:
    void changed();

protected:
    explicit TimeInputWidget(QWidget *parent);
    void storeTime(const QTime &time);
    // Carries the seconds of `time` over when hour and minute already match it.
    void finishSetTime(const QTime &time);

    QTime m_time;
};
