/*
 * Supplies the shared event section with the two functions that copy a status's message record to
 * and from its check boxes.
 */
#include "impl/NewTextMessageOptionsSectionWidget.h"

#include "impl/NotificationsConfig.h"

#include "widgets/check/MCheckBox.h"

namespace notification_player_impl {

namespace {

// The section is built without the shake column, so the row's shake box is null and neither
// function may touch it.
void loadRow(const NotificationsConfig &config, PresenceStatus status, const NotificationOptionsTable::Row &row)
{
    const NewTextMessageEventConfig record = config.newTextMessageEventConfig(status);
    row.playSoundCheckBox->setChecked(record.m_isPlaySoundEnabled);
    row.showNotificationCheckBox->setChecked(record.m_isShowNotificationEnabled);
}

// Builds a whole new record from the row; the status inside it tells the config which one to set.
void saveRow(NotificationsConfig *config, PresenceStatus status, const NotificationOptionsTable::Row &row)
{
    config->setNewMessageEventConfig(
        NewTextMessageEventConfig(status, row.playSoundCheckBox->isChecked(), row.showNotificationCheckBox->isChecked()));
}

} // namespace

NewTextMessageOptionsSectionWidget::NewTextMessageOptionsSectionWidget(QWidget *parent)
    : EventOptionsSectionWidget(EventType::NewTextMessage, false, RecordAccess{&loadRow, &saveRow}, parent)
{
}

} // namespace notification_player_impl
