/*
 * Pairs an on/off switch with the set of presence statuses it applies to. There is no null state:
 * a default object is a working setting with push enabled, and fromByteArray falls back to it, so
 * a caller can't tell that fallback from stored defaults.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QByteArray>
#include <QString>

// Whether the server pushes notifications to a user's devices, and in which presence statuses.
class UserPushNotificationOptions
{
public:
    UserPushNotificationOptions();
    UserPushNotificationOptions(bool isPushNotificationsEnabled,
                                const FlatSet<qint8> &presenceStatusesWithPushEnabled);

    bool isPushNotificationsEnabled() const { return m_isPushNotificationsEnabled; }
    const FlatSet<qint8> &presenceStatusesWithPushEnabled() const { return m_presenceStatusesWithPushEnabled; }

    QByteArray toByteArray() const;
    static UserPushNotificationOptions fromByteArray(const QByteArray &bytes);

    bool operator==(const UserPushNotificationOptions &other) const;
    bool operator!=(const UserPushNotificationOptions &other) const { return !(*this == other); }

    QString toString() const;

private:
    // Has no initializer here, so each constructor must set it.
    bool m_isPushNotificationsEnabled;
    FlatSet<qint8> m_presenceStatusesWithPushEnabled;
};
