/*
 * Keeps the user and room ids for the membership actions and turns them into display names through
 * the model.
 */
#include "impl/MembershipAction.h"

#include "Engine.h"
#include "Model.h"
#include "User.h"
#include "UserEngine.h"
#include "ViewContext.h"

namespace user_to_room_actions_impl {

MembershipAction::MembershipAction(qint64 userId, qint64 roomId, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(viewContext, parent)
    , m_userId(userId)
    , m_roomId(roomId)
{
}

QString MembershipAction::userName() const
{
    // Looked up on each call, so a box shows the name stored when it is built, not when the action
    // was made.
    return viewContext()->model()->engine()->userEngine()->findUserByUserId(m_userId).displayName();
}

QString MembershipAction::roomName() const
{
    return viewContext()->model()->roomDisplayName(m_roomId);
}

} // namespace user_to_room_actions_impl
