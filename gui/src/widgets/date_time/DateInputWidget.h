/*
 * Declares the three-box date input; date() returns m_date, which the private slots rebuild and
 * setDate reaches only through the boxes.
 */
#pragma once

#include <QDate>
#include <QWidget>

class MSpinBox;

// Day, month and year spin boxes; the day range follows the month and year.
class DateInputWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DateInputWidget(QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    void setYearRange(int minimum, int maximum);

    MSpinBox *daySpinBox() const { return m_day; }
    MSpinBox *monthSpinBox() const { return m_month; }
    MSpinBox *yearSpinBox() const { return m_year; }

signals:
    // Follows edits by the user and calls of setDate alike.
    void changed();

private slots:
    void onDayChanged(int day);
    void onMonthChanged(int month);
    void onYearChanged(int year);

private:
    // Limits the day box to 1 to daysInMonth and pulls its value inside.
    void boundDayTo(int daysInMonth);

    QDate m_date;
    MSpinBox *m_day;
    MSpinBox *m_month;
    MSpinBox *m_year;
};
