/*
 * Edits how long a popup stays, as a number of seconds or as an endless display, in one row under
 * a label. loadFrom fills the controls from a config and saveTo writes them into one; in between,
 * the edits live in the controls alone. Both inputs report an edit through the one signal changed,
 * and the check box also decides whether the duration controls are enabled.
 */
#include "impl/NotificationShowDurationBox.h"

#include "impl/Msg.h"
#include "impl/NotificationsConfig.h"

#include "dpi/DpiInfo.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/mspin_box/MSpinBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace notification_player_impl {

NotificationShowDurationBox::NotificationShowDurationBox(QWidget *parent)
    : QWidget(parent)
    , m_doNotHideCheckBox(new MCheckBox(MCheckBox::CheckBox, Msg::do_not_hide(), this))
    , m_durationLabel(new MLabel(Msg::duration(), this))
    , m_durationSpinBox(new MSpinBox(this))
    , m_secondsUnitLabel(new MLabel(Msg::seconds_unit(), this))
{
    m_durationSpinBox->setMinimum(MinDurationInSeconds);
    m_durationSpinBox->setMaximum(MaxDurationInSeconds);
    m_durationSpinBox->setEditable(true);
    m_durationSpinBox->setAccessibleName(m_durationLabel->text());

    m_doNotHideCheckBox->setMarginsInDip(QMargins());
    m_doNotHideCheckBox->setBuddyAlignment(Qt::AlignVCenter);
    m_doNotHideCheckBox->setFigureVerticalAlignment(Qt::AlignVCenter);
    m_doNotHideCheckBox->setWordWrapEnabled(false);

    // The taller of the two size hints is forced on both controls: hints of 20 and 26 give 26 for
    // each. It is worked out once, after the check box has its margins and wrapping.
    m_controlHeight = qMax(m_doNotHideCheckBox->sizeHint().height(), m_durationSpinBox->sizeHint().height());
    m_doNotHideCheckBox->setFixedHeight(m_controlHeight);
    m_durationSpinBox->setFixedHeight(m_controlHeight);

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dpi.dipToLogicalY(6));
    layout->addWidget(m_durationLabel);
    auto *row = new QHBoxLayout();
    row->setSpacing(dpi.dipToLogicalX(4));
    row->addWidget(m_durationSpinBox, 0, Qt::AlignVCenter);
    row->addWidget(m_secondsUnitLabel, 0, Qt::AlignVCenter);
    row->addSpacing(dpi.dipToLogicalX(12));
    row->addWidget(m_doNotHideCheckBox, 0, Qt::AlignVCenter);
    layout->addLayout(row);

    // Qt calls slots in the order of connection, so a listener of changed runs before
    // adjustControls has updated the enabled state.
    connect(m_doNotHideCheckBox, &MCheckBox::toggled, this, &NotificationShowDurationBox::changed);
    connect(m_doNotHideCheckBox, &MCheckBox::toggled, this, &NotificationShowDurationBox::adjustControls);
    connect(m_durationSpinBox, &MSpinBox::valueChanged, this, &NotificationShowDurationBox::changed);
    adjustControls();
}

void NotificationShowDurationBox::loadFrom(const NotificationsConfig &config)
{
    m_doNotHideCheckBox->setChecked(config.m_isShowNotificationsEndlessly);
    // A stored 0 becomes 1 here, so saving afterwards writes 1 and not the old value.
    m_durationSpinBox->setValue(
        qBound(MinDurationInSeconds, config.m_notificationShowDurationInSeconds, MaxDurationInSeconds));
}

void NotificationShowDurationBox::saveTo(NotificationsConfig *config) const
{
    config->m_isShowNotificationsEndlessly = m_doNotHideCheckBox->isChecked();
    // The seconds are saved even while the display is endless, so the number is still there when
    // the user unchecks the box.
    config->m_notificationShowDurationInSeconds = m_durationSpinBox->value();
}

void NotificationShowDurationBox::adjustControls()
{
    const bool isEnabled = !m_doNotHideCheckBox->isChecked();
    m_durationLabel->setEnabled(isEnabled);
    m_durationSpinBox->setEnabled(isEnabled);
    m_secondsUnitLabel->setEnabled(isEnabled);
}

} // namespace notification_player_impl
