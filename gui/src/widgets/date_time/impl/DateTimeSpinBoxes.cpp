/*
 * Provides the spin boxes of the date and time inputs: months by name, two-digit numbers and
 * AM/PM. Each class overrides textFromValue() to turn the integer value into text, while the range
 * and looping come from MSpinBox. Because a base constructor cannot reach these overrides, set-up
 * ends with refreshText().
 */
#include "widgets/date_time/impl/DateTimeSpinBoxes.h"

#include "typography/FontUtil.h"
#include "widgets/mspin_box/MSpinBoxPrivate.h"
#include "widgets/mspin_box/impl/MSpinBoxTextView.h"

#include <QLocale>

namespace date_time_duration_impl {

MonthSpinBox::MonthSpinBox(QWidget *parent)
    : MSpinBox(parent)
{
    const QLocale locale = QLocale::system();
    // Names are looked up once and keyed by month number 1 to 12; a value outside that range
    // yields an empty string.
    for (int month = 1; month <= 12; ++month)
        m_monthNames.insert(month, locale.standaloneMonthName(month, QLocale::ShortFormat));
    FontUtil::stepFontSize(3, this);
    setOrientation(Qt::Vertical);
    setReadOnly(false);
    setRange(1, 12);
    setUseSpinLoop(true);
    refreshText(this);
}

QString MonthSpinBox::textFromValue(int value) const
{
    return m_monthNames.value(value);
}

QString TimeNotationSpinBox::textFromValue(int value) const
{
    const QString text = MSpinBox::textFromValue(value);
    // Pads 7 to "07"; an empty text stays empty instead of turning into "00".
    return text.isEmpty() ? text : text.rightJustified(2, QLatin1Char('0'));
}

MeridiemSpinBox::MeridiemSpinBox(QWidget *parent)
    : MSpinBox(parent)
{
    setOrientation(Qt::Vertical);
    setReadOnly(false);
    setRange(1, 2);
    setUseSpinLoop(true);
    refreshText(this);
}

QString MeridiemSpinBox::textFromValue(int value) const
{
    if (value == 1)
        return QStringLiteral("AM");
    if (value == 2)
        return QStringLiteral("PM");
    // Values other than 1 and 2 have no text.
    return {};
}

void setUpVerticalLoop(MSpinBox *box, int minimum, int maximum, int value)
{
    box->setOrientation(Qt::Vertical);
    box->setReadOnly(false);
    box->setEditable(true);
    // The range is set before the value, so the value meets the new bounds and not the old ones.
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setUseSpinLoop(true);
    refreshText(box);
}

void refreshText(MSpinBox *box)
{
    box->d()->textView->refresh();
}

} // namespace date_time_duration_impl
