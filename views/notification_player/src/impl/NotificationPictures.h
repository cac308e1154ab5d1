#pragma once

#include <QImage>

class Profile;
class ViewContext;

namespace notification_player_impl {

// Notification pictures are circles of this side in pixels.
constexpr int NotificationPictureSide = 128;

// The user's stored picture, else the placeholder of the display name, as a circle; a
// null image without a context or for an unknown user.
QImage notificationUserPicture(ViewContext *viewContext, qint64 userId);
// The picture of a public room, else of the user (private rooms and unknown rooms).
QImage notificationPicture(ViewContext *viewContext, qint64 roomId, qint64 userId);
// The picture of the user logged in with the profile, from the profile's view context
// among the application's windows; null when there is none.
QImage currentUserNotificationPicture(Profile *profile);

} // namespace notification_player_impl
