/*
 * Fulfils the receiver interface where no push service exists: each query answers with an empty
 * value and registering leaves the network it is given unused.
 */
#pragma once

#include "PushNotificationReceiver.h"

namespace push_notification_receiver_impl {

class PushNotificationReceiverImpl : public PushNotificationReceiver
{
    Q_OBJECT

public:
    using PushNotificationReceiver::PushNotificationReceiver;

    std::optional<PushNotification> pushNotification() const override { return std::nullopt; }
    QString deviceToken(const QByteArray &) const override { return QString(); }
    void registerForPushNotifications(Network *) override {}
};

} // namespace push_notification_receiver_impl
