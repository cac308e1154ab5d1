#pragma once

#include <QTime>
#include <QWidget>

class MSpinBox;

// A duration of up to ten hours in hours and minutes.
class DurationInputWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DurationInputWidget(QWidget *parent = nullptr);

    // The duration; zero reads as one minute.
    QTime time() const;
    void setTime(const QTime &time);

    MSpinBox *hoursSpinBox() const { return m_hours; }
    MSpinBox *minutesSpinBox() const { return m_minutes; }

signals:
    void changed();

private slots:
    void onHoursChanged(int hours);
    void onMinutesChanged(int minutes);

private:
    QTime m_time{0, 30};
    MSpinBox *m_hours;
    MSpinBox *m_minutes;
};
