#pragma once

#include "impl/AppNotificationBackend.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace app_notification_kit_impl {

// The desktop's notification service (org.freedesktop.Notifications) on the D-Bus
// session bus. Every exchange with the service is asynchronous: show() and the status
// query return at once, and a notification the service does not take (no bus, an error,
// a reply without an id) is shown as a popup after one retry without actions and hints.
// Activating a notification shown with actions opens its URL once. Only signals from the
// owner of the service name are heard. The bus is reached on first use.
class LinuxAppNotificationBackend : public AppNotificationBackend
{
    Q_OBJECT

public:
    using BusProvider = std::function<QDBusConnection()>;

    static constexpr const char *ServiceName = "org.freedesktop.Notifications";
    static constexpr const char *ObjectPath = "/org/freedesktop/Notifications";
    static constexpr const char *InterfaceName = "org.freedesktop.Notifications";
    // Notifications with actions remembered for activation; the oldest goes first.
    static constexpr int MaxPendingNotifications = 256;
    // Notifications on their way to the service; more go to the popups.
    static constexpr int MaxNotificationsInFlight = 32;

    struct SettingsCommand
    {
        QString program;
        QStringList arguments;
    };

    // Without a provider the session bus, reached on first use.
    explicit LinuxAppNotificationBackend(BusProvider busProvider = {}, QObject *parent = nullptr);
    ~LinuxAppNotificationBackend() override;

    // For tests: how backends without a provider of their own reach the bus, if they have
    // not yet (an empty function restores the session bus). The process's session bus
    // is set up once, when the application object is made.
    static void setDefaultBusProvider(const BusProvider &provider);

    // Asks the service and waits for its answer: not for the GUI thread.
    bool isNativeSupported() const override;
    void show(const AppNotification &notification) override;
    // ServiceAvailable when the service answers GetCapabilities, else ServiceUnavailable;
    // at once without a bus, otherwise when the answer comes.
    void querySystemNotificationStatus(std::function<void(SystemNotificationStatus)> callback) override;
    bool isSystemNotificationSettingsAvailable() const override;
    bool openSystemNotificationSettings() override;

    // The first of the desktops' notification settings programs on the search path.
    static SettingsCommand notificationSettingsCommand();
    // The application name sent with every notification.
    static QString appName();

    int pendingNotificationCount() const { return int(m_pendingNotifications.size()); }
    int notificationsInFlight() const { return m_notificationsInFlight; }

private slots:
    void onActionInvoked(uint id, const QString &actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct PendingNotification
    {
        QUrl activationUrl;
    };
    struct Delivery;

    QDBusConnection bus();
    void showNative(const AppNotification &notification);
    void prepareDelivery(const std::shared_ptr<Delivery> &delivery, bool areCapabilitiesRead,
                         const QStringList &capabilities);
    void sendNative(const std::shared_ptr<Delivery> &delivery, const std::function<void(bool)> &done);
    void finishDelivery(const std::shared_ptr<Delivery> &delivery, bool isDelivered);
    void showFallback(const AppNotification &notification);
    void registerPendingNotification(uint id, const AppNotification &notification, bool hasActions);
    void invokePendingNotification(uint id);

    BusProvider m_busProvider;
    std::optional<QDBusConnection> m_bus;
    QHash<uint, PendingNotification> m_pendingNotifications;
    QList<uint> m_pendingOrder;
    int m_notificationsInFlight = 0;
};

} // namespace app_notification_kit_impl
