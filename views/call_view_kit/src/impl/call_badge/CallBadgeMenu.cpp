/*
 * Offers the call actions that suit one user's state in one room. The constructor looks the user
 * up among the room's call peers and adds the actions for that state, and a triggered action goes
 * to the CallManager of the view context with the stored ids. The static popup() is the way in: it
 * builds the menu, then shows it or discards it by the action count.
 */
#include "impl/call_badge/CallBadgeMenu.h"

#include "CallManager.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "impl/call_manager/Util.h"
#include "widgets/button/MAction.h"

namespace call_view_kit_impl {

CallBadgeMenu::CallBadgeMenu(qint64 userId, qint64 roomId, ViewContext *viewContext)
    : MMenu(nullptr)
    , m_userId(userId)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    const CallPeer peer = Util::callPeersOf(roomId, viewContext)->findByUserId(userId);
    // A user with no peer in the room leaves the count at 0, so popup() discards the menu.
    if (peer.isNull())
        return;
    // The texts are the same in every language.
    switch (peer.callState().value()) {
    case CallState::IncomingDialingInProgress:
        connect(addAction(QStringLiteral("Accept")), &QAction::triggered, this,
                [this] { CallManager::instance(m_viewContext)->acceptIncomingCall(m_roomId, m_userId); });
        connect(addAction(QStringLiteral("Decline")), &QAction::triggered, this,
                [this] { CallManager::instance(m_viewContext)->declineIncomingCall(m_roomId, m_userId); });
        // The count is kept by hand beside the addAction() calls; a new case that forgets it would
        // have its menu deleted unshown.
        m_actionCount = 2;
        break;
    case CallState::OutgoingDialingInProgress:
        connect(addAction(QStringLiteral("Cancel Dialing")), &QAction::triggered, this, [this] {
            CallManager::instance(m_viewContext)->cancelOutgoingDialing(m_roomId, FlatSet<qint64>{m_userId});
        });
        m_actionCount = 1;
        break;
    default:
        break;
    }
}

CallBadgeMenu *CallBadgeMenu::popup(qint64 userId, qint64 roomId, ViewContext *viewContext)
{
    auto *menu = new CallBadgeMenu(userId, roomId, viewContext);
    if (menu->actionCount() == 0) {
        delete menu;
        return nullptr;
    }
    // The qualified name is needed because the static popup() of this class hides the inherited
    // one.
    menu->PopupBox::popup();
    return menu;
}

} // namespace call_view_kit_impl
