#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class Network;

// The process-wide point where push notifications of a platform push service would
// arrive, with the device token the server needs to address them. The desktop has no
// such service: nothing is registered, the token is empty and nothing is announced.
class PushNotificationReceiver : public QObject
{
    Q_OBJECT

public:
    // A pending notification; the desktop never has one.
    struct PushNotification
    {
        QString text;
    };

    using QObject::QObject;
    ~PushNotificationReceiver() override = default;

    // Created on first use and gone with the application object (null without one).
    static PushNotificationReceiver *global();

    virtual std::optional<PushNotification> pushNotification() const = 0;
    // The token the login request carries for the server of that id.
    virtual QString deviceToken(const QByteArray &serverId) const = 0;
    virtual void registerForPushNotifications(Network *network) = 0;

signals:
    void pushNotificationActivated();
};
