#pragma once

#include "impl/AppNotificationBackend.h"

namespace app_notification_kit_impl {

// The program's own popups, stacked in a corner of the primary screen.
class QtAppNotificationBackend : public AppNotificationBackend
{
    Q_OBJECT

public:
    using AppNotificationBackend::AppNotificationBackend;

    bool isNativeSupported() const override { return false; }
    // Dropped with a warning without a QApplication or while the popups are overfull;
    // a notification that is not silent beeps.
    void show(const AppNotification &notification) override;
    // ServiceUnavailable, at once.
    void querySystemNotificationStatus(std::function<void(SystemNotificationStatus)> callback) override;
    bool isSystemNotificationSettingsAvailable() const override { return false; }
    bool openSystemNotificationSettings() override { return false; }
};

} // namespace app_notification_kit_impl
