#pragma once

#include "impl/EventType.h"
#include "impl/NotificationOptionsTable.h"

#include <QWidget>

class Profile;

namespace notification_player_impl {

class NotificationsConfig;
class SoundOptionsWidget;

// The design shared by the message and nudge sections: the event's sound options above
// the table of what the event does per presence status. The two sections differ only in
// the event type, the shake column and the record they read and write per status.
class EventOptionsSectionWidget : public QWidget
{
    Q_OBJECT

public:
    // Moves one status's record between the settings and the row's check boxes.
    struct RecordAccess
    {
        void (*loadRow)(const NotificationsConfig &config, PresenceStatus status,
                        const NotificationOptionsTable::Row &row);
        void (*saveRow)(NotificationsConfig *config, PresenceStatus status, const NotificationOptionsTable::Row &row);
    };

    EventOptionsSectionWidget(const EventType &eventType, bool hasShakeWindowColumn, const RecordAccess &access,
                              QWidget *parent);

    void loadFrom(const Profile *profile);
    // Stores the sound options, then the per-status records, each over what is stored.
    void saveTo(Profile *profile) const;
    void setSoundOptionsVisible(bool isVisible);
    void setSoundEnabled(bool isEnabled);
    void playPreviewSound();

    SoundOptionsWidget *soundOptionsWidget() const { return m_soundOptionsWidget; }
    NotificationOptionsTable *table() const { return m_table; }

signals:
    void changed();

private:
    RecordAccess m_access;
    SoundOptionsWidget *m_soundOptionsWidget;
    NotificationOptionsTable *m_table;
};

} // namespace notification_player_impl
