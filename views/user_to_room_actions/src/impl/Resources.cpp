#include "impl/Resources.h"

#include <QString>
#include <QtGlobal>

// At global scope: the bundle's registration function is a global one.
static void initResources()
{
    Q_INIT_RESOURCE(user_to_room_actions_impl);
}

namespace {

// Registered at start-up like every module's resources; global() registers again on first
// use, which Qt ignores for a registered bundle.
const bool resourcesRegistered = (initResources(), true);

SvgIcon icon(const char *fileName)
{
    return SvgIcon::fromFile(QStringLiteral(":/user_to_room_actions_impl/") + QLatin1String(fileName));
}

} // namespace

namespace user_to_room_actions_impl {

Resources::Resources()
{
    initResources();
    enablePublicRoomModeratorRole = icon("enable-public-room-moderator-role.svg");
    disablePublicRoomModeratorRole = icon("disable-public-room-moderator-role.svg");
    archiveRoom = icon("archive-room.svg");
    unarchiveRoom = icon("unarchive-room.svg");
    pinRoom = icon("pin-room.svg");
    unpinRoom = icon("unpin-room.svg");
    muteNotifications = icon("mute-notifications.svg");
    unmuteNotifications = icon("unmute-notifications.svg");
}

const Resources *Resources::global()
{
    static const Resources resources;
    return &resources;
}

} // namespace user_to_room_actions_impl
