/*
 * Shows date, time and duration inputs with captions and picks their arrangement by height. Each
 * resize starts from three rows and falls back to two and then one while the layout asks for more
 * height than there is. The captions and inputs are made once and belong to this widget; the
 * relayout methods only replace the layout around them. The tallest height met so far serves as
 * the size hint, and a change in any input is passed on as one signal.
 */
#include "widgets/date_time/DateTimeDurationWidget.h"

#include "dpi/DpiInfo.h"
#include "internationalization/Tr.h"
#include "typography/FontUtil.h"
#include "widgets/label/MLabel.h"
#include "widgets/date_time/DateInputWidget.h"
#include "widgets/date_time/DurationInputWidget.h"
#include "widgets/date_time/TimeInputWidget.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLineEdit>

namespace {

const QString &dateWord()
{
    static const Tr m({{Tr::English, "Date"}, {Tr::German, "Datum"}});
    return m.text();
}

const QString &timeWord()
{
    static const Tr m({{Tr::English, "Time"}, {Tr::German, "Uhrzeit"}});
    return m.text();
}

const QString &durationWord()
{
    static const Tr m({{Tr::English, "Duration"}, {Tr::German, "Dauer"}});
    return m.text();
}

} // namespace

DateTimeDurationWidget::DateTimeDurationWidget(QWidget *parent)
    : QWidget(parent)
    , m_date(new DateInputWidget(this))
    , m_time(TimeInputWidget::createInstance(this))
    , m_duration(new DurationInputWidget(this))
    , m_dateCaption(new MLabel(dateWord() + QLatin1Char(':'), this))
    , m_timeCaption(new MLabel(timeWord() + QLatin1Char(':'), this))
    , m_durationCaption(new MLabel(durationWord() + QLatin1Char(':'), this))
{
    for (QWidget *input : {static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_time),
                           static_cast<QWidget *>(m_duration)})
        input->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    relayout1();
    // The search also descends into the three inputs, so labels and edits inside them grow along
    // with the captions.
    for (MLabel *label : findChildren<MLabel *>())
        FontUtil::stepFontSize(3, label);
    for (QLineEdit *edit : findChildren<QLineEdit *>())
        FontUtil::stepFontSize(3, edit);
    // Measured after the font steps, as larger text needs taller rows.
    m_maxHeightHint = layout()->totalSizeHint().height();
    connect(m_date, &DateInputWidget::changed, this, &DateTimeDurationWidget::changed);
    connect(m_time, &TimeInputWidget::changed, this, &DateTimeDurationWidget::changed);
    connect(m_duration, &DurationInputWidget::changed, this, &DateTimeDurationWidget::changed);
}

QDateTime DateTimeDurationWidget::dateAndTime() const
{
    // The current moment only supplies local time; date and time are both overwritten.
    QDateTime result = QDateTime::currentDateTime();
    result.setDate(m_date->date());
    result.setTime(m_time->time());
    return result;
}

QTime DateTimeDurationWidget::duration() const
{
    return m_duration->time();
}

void DateTimeDurationWidget::setDateAndTime(const QDateTime &dateTime)
{
    if (dateAndTime() == dateTime)
        return;
    // The new values arrive in two steps, so a listener to changed can see the new date with the
    // old time.
    m_date->setDate(dateTime.date());
    m_time->setTime(dateTime.time());
}

void DateTimeDurationWidget::setDuration(const QTime &duration)
{
    if (this->duration() == duration)
        return;
    m_duration->setTime(duration);
}

QSize DateTimeDurationWidget::sizeHint() const
{
    // The height is not that of the current arrangement: a widget in one row would then ask for
    // one row and might never get room for three.
    return QSize(QWidget::sizeHint().width(), m_maxHeightHint);
}

void DateTimeDurationWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // If the three arrangements need 110, 70 and 30 and the height is 80, the first does not fit
    // and the second stays. At a height of 20 the last one is kept although it does not fit.
    relayout1();
    int needed = layout()->totalSizeHint().height();
    updateMaxHeightHint(needed);
    if (needed <= height())
        return;
    relayout2();
    needed = layout()->totalSizeHint().height();
    updateMaxHeightHint(needed);
    if (needed <= height())
        return;
    relayout3();
    updateMaxHeightHint(layout()->totalSizeHint().height());
}

void DateTimeDurationWidget::relayout1()
{
    // A widget accepts a new layout only once the old one is gone; deleting a layout leaves the
    // widgets in it alive.
    delete layout();
    const DpiInfo dpi(this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(dpi.dipToLogicalY(6));
    grid->setHorizontalSpacing(dpi.dipToLogicalX(12));
    const Qt::Alignment captionAlignment = Qt::AlignRight | Qt::AlignVCenter;
    grid->addWidget(m_dateCaption, 0, 0, captionAlignment);
    grid->addWidget(m_date, 0, 1);
    grid->addWidget(m_timeCaption, 1, 0, captionAlignment);
    grid->addWidget(m_time, 1, 1);
    grid->addWidget(m_durationCaption, 2, 0, captionAlignment);
    grid->addWidget(m_duration, 2, 1);
    grid->activate();
    m_rows = 3;
}

void DateTimeDurationWidget::relayout2()
{
    delete layout();
    const DpiInfo dpi(this);
    // Gap between a caption and its input; the wider one below separates the groups.
    const int a = dpi.dipToLogicalX(8);
    const int b = dpi.dipToLogicalX(18);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(dpi.dipToLogicalY(8));
    auto *first = new QHBoxLayout;
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(0);
    first->addWidget(m_dateCaption);
    first->addSpacing(a);
    first->addWidget(m_date);
    first->addSpacing(b);
    first->addWidget(m_timeCaption);
    first->addSpacing(a);
    first->addWidget(m_time);
    auto *second = new QHBoxLayout;
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(0);
    // Stretches on both sides centre the duration within its row.
    second->addStretch();
    second->addWidget(m_durationCaption);
    second->addSpacing(a);
    second->addWidget(m_duration);
    second->addStretch();
    column->addLayout(first);
    column->addLayout(second);
    column->activate();
    m_rows = 2;
}

void DateTimeDurationWidget::relayout3()
{
    delete layout();
    const DpiInfo dpi(this);
    const int a = dpi.dipToLogicalX(8);
    const int b = dpi.dipToLogicalX(18);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_dateCaption);
    row->addSpacing(a);
    row->addWidget(m_date);
    row->addSpacing(b);
    row->addWidget(m_timeCaption);
    row->addSpacing(a);
    row->addWidget(m_time);
    row->addSpacing(b);
    row->addWidget(m_durationCaption);
    row->addSpacing(a);
    row->addWidget(m_duration);
    // Applies the geometry now instead of at the next layout request.
    row->activate();
    m_rows = 1;
}

void DateTimeDurationWidget::updateMaxHeightHint(int height)
{
    // The hint only grows, so a resize that measures the same heights again does not call
    // updateGeometry once more.
    if (height > m_maxHeightHint) {
        m_maxHeightHint = height;
        updateGeometry();
    }
}
