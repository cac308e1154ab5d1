/*
 * Loads the status and role icons from the compiled-in bundle and maps status values to them. The
 * first call of global() builds the one instance, whose constructor registers the bundle and then
 * loads the icons. The lookups return references to members of that instance, so callers may keep
 * them while the process runs.
 */
#include "ViewUtilResources.h"

#include <QDebug>
#include <QString>

// Q_INIT_RESOURCE declares a function of the bundle and therefore cannot be used inside a
// namespace, so this function has to stay global. The explicit call matters when the module is
// linked as a static library, where the linker may drop the bundle's automatic registration.
void view_util_initResources()
{
    Q_INIT_RESOURCE(view_util);
}

namespace {

SvgIcon icon(const char *path)
{
    SvgIcon result;
    // The path is relative to the bundle: "admin-tag.svg" is read from
    // ":/view_util/admin-tag.svg". A failed load is only logged, and the remaining icons are still
    // loaded.
    if (!result.load(QStringLiteral(":/view_util/") + QLatin1String(path)))
        qCritical() << "Cannot load status icon:" << path;
    return result;
}

} // namespace

ViewUtilResources::ViewUtilResources()
{
    // Has to come first, since the paths below resolve only once the bundle is registered.
    view_util_initResources();
    adminTagIcon = icon("admin-tag.svg");
    roomModeratorTagIcon = icon("room-moderator-tag.svg");
    m_presenceUndefined = icon("presence-status-icon/undefined.svg");
    m_presenceOffline = icon("presence-status-icon/offline.svg");
    m_presenceAvailable = icon("presence-status-icon/available.svg");
    m_presenceAway = icon("presence-status-icon/away.svg");
    m_presenceBusyWorking = icon("presence-status-icon/busy-with-my-work.svg");
    m_presenceBusyMeeting = icon("presence-status-icon/busy-with-meeting.svg");
    m_presenceSleeping = icon("presence-status-icon/sleeping.svg");
    m_userStatusUndefined = icon("user-status-icon/undefined.svg");
    m_userStatusActive = icon("user-status-icon/active.svg");
    m_userStatusSuspended = icon("user-status-icon/suspended.svg");
    m_userStatusDeletionInProgress = icon("user-status-icon/deletion-in-progress.svg");
    m_networkConnecting = icon("network-state-icon/connecting.svg");
    m_networkAuthenticating = icon("network-state-icon/authenticating.svg");
    m_networkLoggingOut = icon("network-state-icon/logging-out.svg");
}

const ViewUtilResources &ViewUtilResources::global()
{
    // C++ initialises a local static exactly once, and other threads that arrive meanwhile wait
    // until it is complete.
    static const ViewUtilResources resources;
    return resources;
}

const SvgIcon &ViewUtilResources::presenceStatusIcon(PresenceStatus presenceStatus) const
{
    // Each case returns and there is no default, so the code below the switch is reached only by a
    // value without a case. A new presence status needs a member, a load in the constructor and a
    // case here.
    switch (presenceStatus.value()) {
    case PresenceStatus::Undefined:
        return m_presenceUndefined;
    case PresenceStatus::Offline:
        return m_presenceOffline;
    case PresenceStatus::Available:
        return m_presenceAvailable;
    case PresenceStatus::Away:
        return m_presenceAway;
    case PresenceStatus::BusyWorking:
        return m_presenceBusyWorking;
    case PresenceStatus::Sleeping:
        return m_presenceSleeping;
    case PresenceStatus::BusyMeeting:
        return m_presenceBusyMeeting;
    }
    qCritical() << "Unexpected presenceStatus:" << presenceStatus.name();
    return m_presenceUndefined;
}

// UserPresenceIcon asks here only for accounts that are not active; for active ones it shows the
// presence.
const SvgIcon &ViewUtilResources::userStatusIcon(UserStatus userStatus) const
{
    switch (userStatus.value()) {
    case UserStatus::Active:
        return m_userStatusActive;
    case UserStatus::Suspended:
        return m_userStatusSuspended;
    case UserStatus::DeletionInProgress:
        return m_userStatusDeletionInProgress;
    }
    qCritical() << "Unexpected UserStatus:" << userStatus.name();
    return m_userStatusUndefined;
}

const SvgIcon &ViewUtilResources::networkStateIcon(NetworkState networkState) const
{
    switch (networkState.value()) {
    // Some connection states share the presence icons: both states without a connection look like
    // an offline user, and LoggedIn looks like an available one.
    case NetworkState::Offline:
    case NetworkState::ServerUnreachable:
        return m_presenceOffline;
    case NetworkState::Connecting:
        return m_networkConnecting;
    case NetworkState::Authenticating:
        return m_networkAuthenticating;
    case NetworkState::LoggedIn:
        return m_presenceAvailable;
    case NetworkState::LoggingOut:
        return m_networkLoggingOut;
    }
    qCritical() << "Unexpected networkState:" << networkState.name();
    // There is no undefined icon for connection states, so the one of the account status is used.
    return m_userStatusUndefined;
}
