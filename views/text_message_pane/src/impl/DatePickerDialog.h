/*
 * Offers a day from a calendar or one of two fixed jumps, all reported through the same signal.
 * Picking closes the widget and thereby destroys it, so the owner should not keep a plain pointer
 * to it after that.
 */
#pragma once

#include <QDate>
#include <QWidget>

class MButton;
class QCalendarWidget;
class QLabel;

namespace text_message_pane_impl {

// A month calendar with "BEGINNING", "END" and "CLOSE"; a chosen day goes out with
// dateSelected and the picker closes (and deletes itself).
class DatePickerDialog : public QWidget
{
    Q_OBJECT

public:
    DatePickerDialog(const QDate &initialDate, QWidget *parent);

    // The controls returned here are children of the picker and die with it.
    QCalendarWidget *calendar() const { return m_calendar; }
    QLabel *monthLabel() const { return m_monthLabel; }
    MButton *beginningButton() const { return m_beginningButton; }
    MButton *endButton() const { return m_endButton; }
    MButton *closeButton() const { return m_closeButton; }
    MButton *previousMonthButton() const { return m_previousMonthButton; }
    MButton *nextMonthButton() const { return m_nextMonthButton; }

signals:
    // The date may lie outside what the calendar offers: the beginning button sends the epoch's
    // day, the end button tomorrow.
    void dateSelected(const QDate &date);

public slots:
    void onGoToTheBeginningBtnClicked();
    void onGoToTheEndBtnClicked();
    void onDateSelected(const QDate &date);
    void updateCurrentMonth();

private:
    void createControls();
    void layoutControls();
    void connectControls();

    const QDate m_initialDate;
    MButton *m_previousMonthButton = nullptr;
    MButton *m_nextMonthButton = nullptr;
    QLabel *m_monthLabel = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    MButton *m_beginningButton = nullptr;
    MButton *m_endButton = nullptr;
    MButton *m_closeButton = nullptr;
};

} // namespace text_message_pane_impl
