#pragma once

#include <QDateTime>
#include <QWidget>

class DateInputWidget;
class DurationInputWidget;
class MLabel;
class TimeInputWidget;

// Start date, time of day and duration under captions, in three, two or one rows,
// whichever is the tallest that fits the height given.
class DateTimeDurationWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DateTimeDurationWidget(QWidget *parent = nullptr);

    QDateTime dateAndTime() const;
    QTime duration() const;
    void setDateAndTime(const QDateTime &dateTime);
    void setDuration(const QTime &duration);

    QSize sizeHint() const override;

    DateInputWidget *dateInput() const { return m_date; }
    TimeInputWidget *timeInput() const { return m_time; }
    DurationInputWidget *durationInput() const { return m_duration; }
    // Rows of the arrangement in use (3, 2 or 1).
    int rowCount() const { return m_rows; }

signals:
    void changed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout1();
    void relayout2();
    void relayout3();
    void updateMaxHeightHint(int height);

    DateInputWidget *m_date;
    TimeInputWidget *m_time;
    DurationInputWidget *m_duration;
    MLabel *m_dateCaption;
    MLabel *m_timeCaption;
    MLabel *m_durationCaption;
    int m_maxHeightHint = 0;
    int m_rows = 3;
};
