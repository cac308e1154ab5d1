/*
 * Describes per platform whether push is on and whether custom credentials replace the usual ones,
 * as a value with a separate null state. The switches and the credentials are independent, so
 * readers must check the switch before they use the credentials. Apart from assignment, the only
 * way to change an object is the static private key setter, which works through a pointer.
 */
#pragma once

#include "CustomPushOptionsForAndroid.h"
#include "CustomPushOptionsForIOS.h"
#include "FirebaseOptions.h"

#include <QByteArray>
#include <QString>

// Whether the server pushes notifications to Android and iOS devices, and with whose credentials.
class ServerPushNotificationOptions
{
public:
    ServerPushNotificationOptions() = default;
    // Four flags in a row are easy to mix up at a call: first enabled for Android and iOS, then
    // custom for Android and iOS. The compiler cannot notice a swap.
    ServerPushNotificationOptions(bool isPushNotificationsEnabledForAndroid, bool isPushNotificationsEnabledForIOS,
                                  bool isUseCustomPushOptionsForAndroid, bool isUseCustomPushOptionsForIOS,
                                  const CustomPushOptionsForAndroid &customPushOptionsForAndroid,
                                  const CustomPushOptionsForIOS &customPushOptionsForIOS);

    static const ServerPushNotificationOptions &defaultValue();

    bool isNull() const { return m_isNull; }
    bool isPushNotificationsEnabledForAndroid() const { return m_isPushNotificationsEnabledForAndroid; }
    bool isPushNotificationsEnabledForIOS() const { return m_isPushNotificationsEnabledForIOS; }
    bool isUseCustomPushOptionsForAndroid() const { return m_isUseCustomPushOptionsForAndroid; }
    bool isUseCustomPushOptionsForIOS() const { return m_isUseCustomPushOptionsForIOS; }
    const CustomPushOptionsForAndroid &customPushOptionsForAndroid() const { return m_customPushOptionsForAndroid; }
    const CustomPushOptionsForIOS &customPushOptionsForIOS() const { return m_customPushOptionsForIOS; }

    // Looks at the two enabled flags only, so a custom switch that is on does not count by itself.
    // A null object gives false.
    bool isPushNotificationsEnabledForAndroidOrIOS() const
    {
        return m_isPushNotificationsEnabledForAndroid || m_isPushNotificationsEnabledForIOS;
    }
    FirebaseOptions toFirebaseOptions() const;
    static void setPrivateKeyInCustomPushOptionsForAndroid(const QString &privateKey,
                                                           ServerPushNotificationOptions *options);

    bool operator==(const ServerPushNotificationOptions &other) const;
    bool operator!=(const ServerPushNotificationOptions &other) const { return !(*this == other); }

    QByteArray toByteArray() const;
    // Returns a null object when the fields cannot be read, so check isNull() before relying on
    // the flags: they are all false in that case, just as in a setting that turns push off.
    static ServerPushNotificationOptions fromByteArray(const QByteArray &bytes);

    QString toString() const;

private:
    bool m_isNull = true;
    bool m_isPushNotificationsEnabledForAndroid = false;
    bool m_isPushNotificationsEnabledForIOS = false;
    bool m_isUseCustomPushOptionsForAndroid = false;
    bool m_isUseCustomPushOptionsForIOS = false;
    CustomPushOptionsForAndroid m_customPushOptionsForAndroid;
    CustomPushOptionsForIOS m_customPushOptionsForIOS;
};
