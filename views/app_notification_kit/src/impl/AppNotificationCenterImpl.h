#pragma once

#include "AppNotificationCenter.h"

#include <memory>

namespace app_notification_kit_impl {

class AppNotificationBackend;

// Chooses the backend anew for every operation: the popups while forced or without a
// native backend, the native backend otherwise.
class AppNotificationCenterImpl : public AppNotificationCenter
{
public:
    AppNotificationCenterImpl();
    // For tests: the given backends instead of the platform's (the native one may be null).
    AppNotificationCenterImpl(std::unique_ptr<AppNotificationBackend> nativeBackend,
                              std::unique_ptr<AppNotificationBackend> qtBackend);
    ~AppNotificationCenterImpl() override;

    bool registerApplication(const QString &applicationId, const QUuid &applicationUuid) override;
    void show(const AppNotification &notification) override;
    void querySystemNotificationStatus(std::function<void(SystemNotificationStatus)> callback) override;
    bool isSystemNotificationSettingsAvailable() const override;
    bool openSystemNotificationSettings() override;
    void setForceQtBackendOnly(bool forceQtBackendOnly) override;

    bool isForceQtBackendOnly() const { return m_isForceQtBackendOnly; }
    AppNotificationBackend *currentBackend() const;
    AppNotificationBackend *nativeBackend() const { return m_nativeBackend.get(); }

private:
    std::unique_ptr<AppNotificationBackend> m_nativeBackend;
    std::unique_ptr<AppNotificationBackend> m_qtBackend;
    bool m_isForceQtBackendOnly = false;
};

} // namespace app_notification_kit_impl
