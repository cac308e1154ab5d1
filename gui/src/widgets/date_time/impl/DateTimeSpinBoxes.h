#pragma once

#include "widgets/mspin_box/MSpinBox.h"

#include <QMap>

namespace date_time_duration_impl {

// Month input showing the locale's short stand-alone month names.
class MonthSpinBox : public MSpinBox
{
public:
    explicit MonthSpinBox(QWidget *parent = nullptr);
    QString textFromValue(int value) const override;

private:
    QMap<int, QString> m_monthNames;
};

// Two-digit hour or minute input.
class TimeNotationSpinBox : public MSpinBox
{
public:
    using MSpinBox::MSpinBox;
    QString textFromValue(int value) const override;
};

// AM (1) / PM (2) input.
class MeridiemSpinBox : public MSpinBox
{
public:
    explicit MeridiemSpinBox(QWidget *parent = nullptr);
    QString textFromValue(int value) const override;
};

// A vertical, editable, wrapping spin box over [minimum, maximum] holding value.
void setUpVerticalLoop(MSpinBox *box, int minimum, int maximum, int value);

// Shows the text of the current value again once a subclass's textFromValue is in place
// (the base constructor could only call its own).
void refreshText(MSpinBox *box);

} // namespace date_time_duration_impl
