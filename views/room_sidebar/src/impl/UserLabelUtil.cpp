/*
 * Shared user lookup of the labels; it logs a miss itself, so callers only need to test the result
 * for null.
 */
#include "impl/UserLabelUtil.h"

#include "Engine.h"
#include "EngineError.h"
#include "User.h"
#include "UserEngine.h"

#include <QDebug>

namespace room_sidebar_impl {

User findLabelUser(Engine *engine, qint64 userId)
{
    const User user = engine->userEngine()->findUserByUserId(userId);
    if (user.isNull())
        qCritical().noquote() << EngineError::msgUserNotFoundByUserId(userId);
    return user;
}

} // namespace room_sidebar_impl
