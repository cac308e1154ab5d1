/*
 * Decides whether a user is shown, testing the bypass list first and then the mode.
 */
#include "impl/InRoomUserPaneFilterImpl.h"

#include "Model.h"
#include "UserPool.h"

#include <QDebug>

namespace in_room_user_pane_impl {

bool InRoomUserPaneFilterImpl::isUserMatches(qint64 userId) const
{
    if (m_filter.bypassedUserIds().contains(userId))
        return true;
    switch (m_filter.mode()) {
    case InRoomUserPaneFilter::All:
        return true;
    case InRoomUserPaneFilter::LoggedIn:
        // The own user passes before presence is looked up, so the pane keeps showing them even
        // when they count as logged out.
        return userId == m_model->myUserId()
               || m_model->userPool()->getOrCreateCUser(userId)->presenceStatus().isLoggedIn();
    case InRoomUserPaneFilter::IntercomOn:
        return userId == m_model->myUserId()
               || m_model->userPool()->getOrCreateCUser(userId)->userIntercomSummary().isAnyIntercomOnInRoom(m_roomId);
    }
    // An unknown mode is logged and shows the user rather than hiding them.
    qCritical().noquote() << "Unhandled case:" << int(m_filter.mode());
    return true;
}

} // namespace in_room_user_pane_impl
