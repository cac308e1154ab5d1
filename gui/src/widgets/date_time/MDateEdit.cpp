/*
 * Shows a date as localized text and lets the user change it through a picker panel opened by the
 * calendar button. The button leads to popupDateInputDialog(), which builds a dialog preset with
 * the year range and a start date; the accepted date comes back through
 * onDateInputDialogAccepted() to setDate(). Changes to the date, format or read-only state end in
 * refresh(), which rebuilds the label.
 */
#include "widgets/date_time/MDateEdit.h"

#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/date_time/DateInputDialog.h"

#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QBoxLayout>

MDateEdit::MDateEdit(QWidget *parent)
    : QWidget(parent)
    , m_label(new MLabel(this))
    , m_button(new MButton(Glyphs::calendar(), this))
{
    m_button->setStyle(MButtonStyleLight::global());
    m_button->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 0, Qt::AlignVCenter);
    layout->addWidget(m_button, 0, Qt::AlignVCenter);
    connect(m_button, &MButton::clicked, this, &MDateEdit::popupDateInputDialog);
}

// The range is read when a dialog is created, so a picker that is already open keeps its old
// range.
void MDateEdit::setYearRange(int minimum, int maximum)
{
    m_minYear = minimum;
    m_maxYear = maximum;
}

void MDateEdit::setDate(const QDate &date)
{
    // An equal date returns early, so dateChanged is emitted only for a real change.
    if (date == m_date)
        return;
    m_date = date;
    refresh();
    emit dateChanged(m_date);
}

void MDateEdit::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    refresh();
}

void MDateEdit::setDisplayFormat(const QString &format)
{
    if (format == m_displayFormat)
        return;
    m_displayFormat = format;
    refresh();
}

void MDateEdit::setDisplayFormat(QLocale::FormatType type)
{
    // The format type is resolved to a pattern string now, so both overloads share one stored
    // format.
    setDisplayFormat(QLocale::system().dateFormat(type));
}

// An invalid date shows the "undefined" text, and an empty format falls back to the system's long
// format.
void MDateEdit::refresh()
{
    if (!m_date.isValid())
        m_label->setText(TrCommon::undefined());
    else if (!m_displayFormat.isEmpty())
        m_label->setText(QLocale::system().toString(m_date, m_displayFormat));
    else
        m_label->setText(QLocale::system().toString(m_date, QLocale::LongFormat));
    m_button->setVisible(!m_readOnly);
}

ToolWidgetKey MDateEdit::dateInputDialogKey() const
{
    // The widget's address makes the key differ between fields that exist at the same time.
    return ToolWidgetKey(QStringLiteral("DateInputDialog"), static_cast<qint64>(reinterpret_cast<quintptr>(this)));
}

DateInputDialog *MDateEdit::findDateInputDialog() const
{
    ToolWidget *tool = ToolWidget::find(dateInputDialogKey());
    return tool ? qobject_cast<DateInputDialog *>(tool->dialogWidget()) : nullptr;
}

void MDateEdit::popupDateInputDialog()
{
    // One picker per field: a second click raises the open one.
    ToolWidget::popup([this] { return createDateInputDialog(); }, window(), dateInputDialogKey(),
                      ToolWidgetOptions());
}

DateInputDialog *MDateEdit::createDateInputDialog() const
{
    auto *dialog = new DateInputDialog(nullptr);
    dialog->setYearRange(m_minYear, m_maxYear);
    // A missing or future date is not offered as the start; the dialog then opens on 1 January
    // 1990.
    const bool usable = m_date.isValid() && m_date <= QDate::currentDate();
    dialog->setDate(usable ? m_date : QDate(1990, 1, 1));
    connect(dialog, &DateInputDialog::accepted, this, &MDateEdit::onDateInputDialogAccepted);
    return dialog;
}

void MDateEdit::onDateInputDialogAccepted(const QDate &date)
{
    // The field may have become read-only while the picker was open, so the result is dropped
    // here.
    if (m_readOnly)
        return;
    setDate(date);
}
