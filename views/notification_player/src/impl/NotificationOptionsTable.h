#pragma once

#include "PresenceStatus.h"
#include "widgets/check/MGroupBox.h"

#include <QMap>

class MCheckBox;

namespace notification_player_impl {

// "Actions by My Status": per presence status in which the user is logged in, whether an
// event plays a sound, shows a notification and (for nudges) shakes the window.
class NotificationOptionsTable : public MGroupBox
{
    Q_OBJECT

public:
    // The check boxes of one status; children of the table.
    struct Row
    {
        MCheckBox *playSoundCheckBox = nullptr;
        MCheckBox *showNotificationCheckBox = nullptr;
        // Null without the shake column.
        MCheckBox *shakeWindowCheckBox = nullptr;
    };

    NotificationOptionsTable(bool hasShakeWindowColumn, QWidget *parent);

    // The column of sounds only; the others stay usable.
    void setSoundEnabled(bool isEnabled);

    // In the order of the status values.
    QMap<PresenceStatus, Row> m_rows;

private:
    MCheckBox *createCheckBox(PresenceStatus status, const QString &columnHeader);
};

} // namespace notification_player_impl
