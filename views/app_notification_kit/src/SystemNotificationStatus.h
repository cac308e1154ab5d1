#pragma once

// The state of the desktop's notification service as the program may use it. The
// backends of this system report only ServiceAvailable and ServiceUnavailable.
enum class SystemNotificationStatus : int {
    ServiceAvailable = 0,
    // No service: the program shows its own popups.
    ServiceUnavailable = 1,
    // The program was not yet allowed to show system notifications.
    NotDetermined = 2,
    DisabledForApplication = 4,
    DisabledBySystem = 5,
};
