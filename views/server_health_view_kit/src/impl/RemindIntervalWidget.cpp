/*
 * Keeps the choice entirely in the child radio buttons: each one carries its interval as a dynamic
 * property, and both adding and reading collect the buttons afresh from the direct children, so no
 * list can go stale.
 */
#include "impl/RemindIntervalWidget.h"

#include "impl/Msg.h"

#include "widgets/check/MCheckBox.h"

#include <QVBoxLayout>

namespace server_health_view_kit_impl {

namespace {

QList<MCheckBox *> radios(const QWidget *widget)
{
    QList<MCheckBox *> result;
    for (MCheckBox *box : widget->findChildren<MCheckBox *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (box->mode() == MCheckBox::RadioButton)
            result.append(box);
    }
    return result;
}

} // namespace

RemindIntervalWidget::RemindIntervalWidget(QWidget *parent)
    : QWidget(parent)
{
    addRadio(Msg::remind_me_in_a_day(), DayInMillis);
    addRadio(Msg::remind_me_in_a_week(), WeekInMillis);
}

void RemindIntervalWidget::addRadio(const QString &text, qint64 remindIntervalInMillis)
{
    QLayout *box = layout();
    if (!box) {
        box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
    }
    // Has to be asked before the new radio is made: with this widget as its parent it would be in
    // the list already, and no choice would start checked.
    const bool isFirst = radios(this).isEmpty();
    auto *radio = new MCheckBox(MCheckBox::RadioButton, text, this);
    radio->setChecked(isFirst);
    radio->setProperty(RemindIntervalProperty, remindIntervalInMillis);
    box->addWidget(radio);
}

qint64 RemindIntervalWidget::remindIntervalInMillis() const
{
    for (const MCheckBox *radio : radios(this)) {
        if (radio->isChecked())
            return radio->property(RemindIntervalProperty).toLongLong();
    }
    return DayInMillis;
}

} // namespace server_health_view_kit_impl
