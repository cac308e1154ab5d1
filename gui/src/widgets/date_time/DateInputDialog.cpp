/*
 * Puts a date input above two buttons and reports the chosen date through a signal. The date lives
 * in the input widget; the getter and setters here only forward to it. Both buttons schedule the
 * dialog's deletion, so it has to be created with new and must not be used once the event loop has
 * run again.
 */
#include "widgets/date_time/DateInputDialog.h"

#include "dpi/DpiInfo.h"
#include "internationalization/Tr.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/date_time/DateInputWidget.h"

#include <QBoxLayout>


namespace {

const QString &datePickerTitle()
{
    static const Tr m({{Tr::English, "Date Picker"}, {Tr::German, "Datumsauswahl"}});
    return m.text();
}

} // namespace

DateInputDialog::DateInputDialog(QWidget *parent)
    : QWidget(parent)
    , m_dateInput(new DateInputWidget(this))
    , m_apply(new MButton(TrCommon::apply(), this))
    , m_cancel(new MButton(TrCommon::cancel(), this))
{
    m_dateInput->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setWindowTitle(datePickerTitle());
    layoutControls();
    connect(m_apply, &MButton::clicked, this, [this] {
        // The deletion only happens back in the event loop, so directly connected slots still find
        // the dialog and its date intact.
        emit accepted(date());
        deleteLater();
    });
    connect(m_cancel, &MButton::clicked, this, &QObject::deleteLater);
}

QDate DateInputDialog::date() const
{
    return m_dateInput->date();
}

void DateInputDialog::setDate(const QDate &date)
{
    m_dateInput->setDate(date);
}

void DateInputDialog::setYearRange(int minimum, int maximum)
{
    m_dateInput->setYearRange(minimum, maximum);
}

void DateInputDialog::layoutControls()
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(dpi.dipToLogicalY(8));
    // This stretch and the one after the input row share the spare height, which leaves the
    // buttons at the bottom.
    layout->addStretch();
    auto *inputRow = new QHBoxLayout;
    inputRow->setContentsMargins(0, 0, 0, 0);
    inputRow->setSpacing(0);
    inputRow->addWidget(m_dateInput);
    layout->addLayout(inputRow);
    layout->addStretch();
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(dpi.dipToLogicalX(12));
    buttonRow->addWidget(m_apply);
    buttonRow->addWidget(m_cancel);
    layout->addLayout(buttonRow);
}
