/*
 * Lets the user pick a duration with an hour box and a minute box laid out in one row. The boxes
 * feed m_time through the two change slots, and each slot emits changed(). setTime() goes the
 * other way: it fills the boxes and then adds the seconds, which no box shows.
 */
#include "widgets/date_time/DurationInputWidget.h"

#include "dpi/DpiInfo.h"
#include "widgets/date_time/impl/DateTimeSpinBoxes.h"
#include "widgets/date_time/impl/TimeForms.h"

#include <QBoxLayout>
#include "widgets/label/MLabel.h"

using namespace date_time_duration_impl;

DurationInputWidget::DurationInputWidget(QWidget *parent)
    : QWidget(parent)
    , m_hours(new TimeNotationSpinBox(this))
    , m_minutes(new TimeNotationSpinBox(this))
{
    // The ranges and start values go in before the signals are connected, so set-up emits no
    // changed(). The start values 0 and 30 match the initial m_time.
    setUpVerticalLoop(m_hours, 0, 10, 0);
    setUpVerticalLoop(m_minutes, 0, 59, 30);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(4));
    layout->addWidget(m_hours, 0, Qt::AlignVCenter);
    layout->addWidget(new MLabel(QStringLiteral(":"), this), 0, Qt::AlignVCenter);
    layout->addWidget(m_minutes, 0, Qt::AlignVCenter);
    layout->addWidget(createHintLabel(QStringLiteral("h:m"), this), 0, Qt::AlignVCenter);
    connect(m_hours, &MSpinBox::valueChanged, this, &DurationInputWidget::onHoursChanged);
    connect(m_minutes, &MSpinBox::valueChanged, this, &DurationInputWidget::onMinutesChanged);
}

QTime DurationInputWidget::time() const
{
    // m_time itself may hold 0:00; only the reader is given 0:01.
    if (m_time.hour() == 0 && m_time.minute() == 0)
        return QTime(0, 1);
    return m_time;
}

void DurationInputWidget::setTime(const QTime &time)
{
    m_hours->setValue(time.hour());
    m_minutes->setValue(time.minute());
    if (m_time != time) {
        // Only seconds and milliseconds come from the argument here; hour and minute stay as the
        // slots stored them.
        m_time = QTime(m_time.hour(), m_time.minute(), time.second(), time.msec());
        emit changed();
    }
}

void DurationInputWidget::onHoursChanged(int hours)
{
    // The new QTime has no seconds, so an edit in a box resets them to zero.
    m_time = QTime(hours, m_time.minute());
    emit changed();
}

void DurationInputWidget::onMinutesChanged(int minutes)
{
    m_time = QTime(m_time.hour(), minutes);
    emit changed();
}
