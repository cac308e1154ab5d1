/*
 * Moves the nudge options of one presence status between the config and the three check boxes of a
 * table row. The two row functions are handed to the base class as pointers, so this class adds no
 * loading or saving loop of its own.
 */
#include "impl/NudgeNotificationOptionsSectionWidget.h"

#include "impl/NotificationsConfig.h"

#include "widgets/check/MCheckBox.h"

namespace notification_player_impl {

namespace {

void loadRow(const NotificationsConfig &config, PresenceStatus status, const NotificationOptionsTable::Row &row)
{
    const NudgeEventConfig record = config.nudgeEventConfig(status);
    row.playSoundCheckBox->setChecked(record.m_isPlaySoundEnabled);
    row.showNotificationCheckBox->setChecked(record.m_isShowNotificationEnabled);
    row.shakeWindowCheckBox->setChecked(record.m_isShakeWindowEnabled);
}

// Replaces the status's whole record in the config object only; storing that config in a profile
// is left to the caller.
void saveRow(NotificationsConfig *config, PresenceStatus status, const NotificationOptionsTable::Row &row)
{
    config->setNudgeEventConfig(NudgeEventConfig(status, row.playSoundCheckBox->isChecked(),
                                                 row.showNotificationCheckBox->isChecked(),
                                                 row.shakeWindowCheckBox->isChecked()));
}

} // namespace

NudgeNotificationOptionsSectionWidget::NudgeNotificationOptionsSectionWidget(QWidget *parent)
    : EventOptionsSectionWidget(EventType::Nudge, true, RecordAccess{&loadRow, &saveRow}, parent)
{
}

} // namespace notification_player_impl
