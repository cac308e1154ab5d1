#include "widgets/date_time/MDateEdit.h"

#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/date_time/DateInputDialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr const char *toolKeyProperty = "ombrixToolWidgetKey";

} // namespace

MDateEdit::MDateEdit(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_button(new QToolButton(this))
{
    m_button->setAutoRaise(true);
    m_button->setIcon(Glyphs::calendar().toIcon(MPalette::instance(this)));
    m_button->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label, 0, Qt::AlignVCenter);
    layout->addWidget(m_button, 0, Qt::AlignVCenter);
    connect(m_button, &QToolButton::clicked, this, &MDateEdit::popupDateInputDialog);
}

void MDateEdit::setYearRange(int minimum, int maximum)
{
    m_minYear = minimum;
    m_maxYear = maximum;
}

void MDateEdit::setDate(const QDate &date)
{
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
    setDisplayFormat(QLocale::system().dateFormat(type));
}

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

QString MDateEdit::dateInputDialogKey() const
{
    return QStringLiteral("DateInputDialog:%1").arg(reinterpret_cast<quintptr>(this));
}

DateInputDialog *MDateEdit::findDateInputDialog() const
{
    const QString key = dateInputDialogKey();
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->property(toolKeyProperty).toString() == key)
            return qobject_cast<DateInputDialog *>(widget);
    }
    return nullptr;
}

void MDateEdit::popupDateInputDialog()
{
    // One picker per field: a second click raises the open one.
    if (DateInputDialog *open = findDateInputDialog()) {
        open->raise();
        open->activateWindow();
        return;
    }
    DateInputDialog *dialog = createDateInputDialog();
    dialog->setProperty(toolKeyProperty, dateInputDialogKey());
    dialog->setParent(window(), Qt::Tool);
    dialog->show();
    dialog->raise();
}

DateInputDialog *MDateEdit::createDateInputDialog() const
{
    auto *dialog = new DateInputDialog(nullptr);
    dialog->setYearRange(m_minYear, m_maxYear);
    const bool usable = m_date.isValid() && m_date <= QDate::currentDate();
    dialog->setDate(usable ? m_date : QDate(1990, 1, 1));
    connect(dialog, &DateInputDialog::accepted, this, &MDateEdit::onDateInputDialogAccepted);
    return dialog;
}

void MDateEdit::onDateInputDialogAccepted(const QDate &date)
{
    if (m_readOnly)
        return;
    setDate(date);
}
