/*
 * Joins an event's sound options with its table of check boxes per status, and moves both between
 * the widgets and the profile. The section itself does not know which record belongs to the event:
 * it walks the table's rows and lets the two functions in the record access do the copying. Edits
 * in either part come out as one changed signal.
 */
#include "impl/EventOptionsSectionWidget.h"

#include "impl/NotificationsConfig.h"
#include "impl/SoundOptionsWidget.h"

#include "dpi/DpiInfo.h"
#include "widgets/check/MCheckBox.h"

#include <QVBoxLayout>

namespace notification_player_impl {

EventOptionsSectionWidget::EventOptionsSectionWidget(const EventType &eventType, bool hasShakeWindowColumn,
                                                     const RecordAccess &access, QWidget *parent)
    : QWidget(parent)
    , m_access(access)
    , m_soundOptionsWidget(new SoundOptionsWidget(eventType, this))
    , m_table(new NotificationOptionsTable(hasShakeWindowColumn, this))
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, dpi.dipToLogicalY(12), 0, 0);
    layout->setSpacing(dpi.dipToLogicalY(16));
    layout->addWidget(m_soundOptionsWidget);
    layout->addWidget(m_table);
    layout->addStretch();

    connect(m_soundOptionsWidget, &SoundOptionsWidget::changed, this, &EventOptionsSectionWidget::changed);
    for (const NotificationOptionsTable::Row &row : std::as_const(m_table->m_rows)) {
        for (MCheckBox *checkBox : {row.playSoundCheckBox, row.showNotificationCheckBox, row.shakeWindowCheckBox}) {
            // The shake box is null in a table without that column.
            if (checkBox)
                connect(checkBox, &MCheckBox::toggled, this, &EventOptionsSectionWidget::changed);
        }
    }
}

void EventOptionsSectionWidget::loadFrom(const Profile *profile)
{
    m_soundOptionsWidget->loadFrom(profile);
    const NotificationsConfig &config = NotificationsConfig::getFrom(profile);
    for (auto it = m_table->m_rows.cbegin(); it != m_table->m_rows.cend(); ++it)
        m_access.loadRow(config, it.key(), it.value());
}

void EventOptionsSectionWidget::saveTo(Profile *profile) const
{
    m_soundOptionsWidget->saveTo(profile);
    // The copy is taken after the sound options are stored. Taken earlier, it could write old
    // values back over what they had just saved.
    NotificationsConfig config = NotificationsConfig::getFrom(profile);
    for (auto it = m_table->m_rows.cbegin(); it != m_table->m_rows.cend(); ++it)
        m_access.saveRow(&config, it.key(), it.value());
    config.saveTo(profile);
}

void EventOptionsSectionWidget::setSoundOptionsVisible(bool isVisible)
{
    m_soundOptionsWidget->setVisible(isVisible);
}

// Disables the sound options and the sound column together. The check boxes are still read by
// saveTo while disabled, so the choices are stored either way.
void EventOptionsSectionWidget::setSoundEnabled(bool isEnabled)
{
    m_soundOptionsWidget->setEnabled(isEnabled);
    m_table->setSoundEnabled(isEnabled);
}

void EventOptionsSectionWidget::playPreviewSound()
{
    m_soundOptionsWidget->playPreviewSound();
}

} // namespace notification_player_impl
