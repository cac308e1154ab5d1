/*
 * Declares a date dialog that hands its result over by signal, since it does not outlive the click
 * on a button.
 */
#pragma once

#include <QDate>
#include <QWidget>

class DateInputWidget;
class MButton;

// Date picker: a date input with Apply and Cancel; deletes itself after either.
class DateInputDialog : public QWidget
{
    Q_OBJECT

public:
    explicit DateInputDialog(QWidget *parent = nullptr);

    QDate date() const;
    void setDate(const QDate &date);
    void setYearRange(int minimum, int maximum);

    DateInputWidget *dateInput() const { return m_dateInput; }
    MButton *applyButton() const { return m_apply; }
    MButton *cancelButton() const { return m_cancel; }

signals:
    // Comes with Apply only and before the deletion is scheduled; Cancel emits nothing.
    void accepted(const QDate &date);

private:
    void layoutControls();

    DateInputWidget *m_dateInput;
    MButton *m_apply;
    MButton *m_cancel;
};
