#pragma once

#include "UserPushNotificationOptions.h"
#include "application_config/TypedConfigSection.h"

// The user's push-notification options that the client reports to the server; per
// profile. Stored as the hexadecimal text of their byte form.
class PushNotificationsConfig : public TypedConfigSection<PushNotificationsConfig>
{
public:
    static const QString ClassName;

    PushNotificationsConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const PushNotificationsConfig &other) const;
    bool operator!=(const PushNotificationsConfig &other) const { return !(*this == other); }

    const UserPushNotificationOptions &userPushNotificationOptions() const { return m_userPushNotificationOptions; }
    void setUserPushNotificationOptions(const UserPushNotificationOptions &value) { m_userPushNotificationOptions = value; }

private:
    static const auto &fields();

    UserPushNotificationOptions m_userPushNotificationOptions;
};
