#pragma once

#include "NetworkState.h"
#include "PresenceStatus.h"
#include "UserStatus.h"
#include "svg_icon/SvgIcon.h"

// Registers the module's compiled-in bundle view_util (":/view_util/").
void view_util_initResources();

// The shared status icons of the views: one per presence status, per account status and
// per connection state, and the two role tags. Built once per process on first use, from
// any thread; the icons never change afterwards.
class ViewUtilResources
{
public:
    static const ViewUtilResources &global();

    // An unexpected value is logged as critical and gets the undefined icon.
    const SvgIcon &presenceStatusIcon(PresenceStatus presenceStatus) const;
    const SvgIcon &userStatusIcon(UserStatus userStatus) const;
    const SvgIcon &networkStateIcon(NetworkState networkState) const;

    SvgIcon adminTagIcon;
    SvgIcon roomModeratorTagIcon;

private:
    ViewUtilResources();

    SvgIcon m_presenceUndefined;
    SvgIcon m_presenceOffline;
    SvgIcon m_presenceAvailable;
    SvgIcon m_presenceAway;
    SvgIcon m_presenceBusyWorking;
    SvgIcon m_presenceBusyMeeting;
    SvgIcon m_presenceSleeping;
    SvgIcon m_userStatusUndefined;
    SvgIcon m_userStatusActive;
    SvgIcon m_userStatusSuspended;
    SvgIcon m_userStatusDeletionInProgress;
    SvgIcon m_networkConnecting;
    SvgIcon m_networkAuthenticating;
    SvgIcon m_networkLoggingOut;
};
