/*
 * Assembles the date picker and turns its buttons and calendar clicks into one dateSelected
 * signal. The calendar holds the shown month: the arrow buttons page it, and its page change
 * refreshes the label. A click on a day, the beginning button and the end button emit a date and
 * then close the widget, while the close button emits nothing.
 */
#include "impl/DatePickerDialog.h"

#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "widgets/button/MButton.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDateTime>
#include <QLabel>

namespace text_message_pane_impl {

// The controls must exist before the label is filled, laid out or connected. Selecting the initial
// date may turn the calendar page while no signal is connected yet, so the label is filled here by
// a direct call.
DatePickerDialog::DatePickerDialog(const QDate &initialDate, QWidget *parent)
    : QWidget(parent)
    , m_initialDate(initialDate)
{
    setWindowTitle(Msg::jump_to_date());
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    createControls();
    updateCurrentMonth();
    layoutControls();
    connectControls();
}

void DatePickerDialog::createControls()
{
    m_previousMonthButton = new MButton(Glyphs::arrowLeft(), this);
    m_nextMonthButton = new MButton(Glyphs::arrowRight(), this);
    m_monthLabel = new QLabel(this);
    m_monthLabel->setAlignment(Qt::AlignCenter);
    m_calendar = new QCalendarWidget(this);
    // Days after today cannot be picked by a click; the end button bypasses this limit by emitting
    // its own date.
    m_calendar->setMaximumDate(QDate::currentDate());
    m_calendar->setSelectedDate(m_initialDate);
    m_calendar->setDateEditEnabled(false);
    m_calendar->setNavigationBarVisible(false);
    m_calendar->setSelectionMode(QCalendarWidget::SingleSelection);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_beginningButton = new MButton(Msg::beginning(), this);
    m_endButton = new MButton(Msg::end(), this);
    m_closeButton = new MButton(Msg::close(), this);
    m_closeButton->setDefault(true);
    // These take the keyboard focus by Tab but not by a mouse click, so paging through months with
    // the mouse leaves the focus where it was.
    for (QWidget *widget : std::initializer_list<QWidget *>{m_previousMonthButton, m_nextMonthButton, m_monthLabel,
                                                            m_beginningButton, m_endButton, m_closeButton})
        widget->setFocusPolicy(Qt::TabFocus);
}

void DatePickerDialog::layoutControls()
{
    auto *top = new QHBoxLayout;
    top->setContentsMargins(10, 10, 10, 5);
    top->addWidget(m_previousMonthButton);
    top->addWidget(m_monthLabel, 1);
    top->addWidget(m_nextMonthButton);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 5, 10, 10);
    bottom->addWidget(m_beginningButton);
    bottom->addWidget(m_endButton);
    bottom->addStretch();
    bottom->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_calendar, 1);
    layout->addLayout(bottom);
}

void DatePickerDialog::connectControls()
{
    connect(m_previousMonthButton, &MButton::clicked, m_calendar, &QCalendarWidget::showPreviousMonth);
    connect(m_nextMonthButton, &MButton::clicked, m_calendar, &QCalendarWidget::showNextMonth);
    connect(m_calendar, &QCalendarWidget::clicked, this, &DatePickerDialog::onDateSelected);
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &DatePickerDialog::updateCurrentMonth);
    connect(m_beginningButton, &MButton::clicked, this, &DatePickerDialog::onGoToTheBeginningBtnClicked);
    connect(m_endButton, &MButton::clicked, this, &DatePickerDialog::onGoToTheEndBtnClicked);
    connect(m_closeButton, &MButton::clicked, this, &QWidget::close);
}

void DatePickerDialog::updateCurrentMonth()
{
    // Day 1 exists in every month, so the date is valid whichever page is shown. It is built in
    // the calendar widget's own calendar system, because the shown year and month are numbered in
    // it.
    const QDate first(m_calendar->yearShown(), m_calendar->monthShown(), 1, m_calendar->calendar());
    m_monthLabel->setText(first.toString(QStringLiteral("MMMM yyyy")));
}

void DatePickerDialog::onDateSelected(const QDate &date)
{
    // The signal goes out before close, since closing also schedules the deletion of this widget.
    emit dateSelected(date);
    close();
}

void DatePickerDialog::onGoToTheBeginningBtnClicked()
{
    // The epoch in local time: 1 January 1970, or 31 December 1969 in zones west of UTC.
    emit dateSelected(QDateTime::fromMSecsSinceEpoch(0).date());
    close();
}

void DatePickerDialog::onGoToTheEndBtnClicked()
{
    // Tomorrow lies past the calendar's maximum, so a receiver can tell this choice from a click
    // on today.
    emit dateSelected(QDate::currentDate().addDays(1));
    close();
}

} // namespace text_message_pane_impl
