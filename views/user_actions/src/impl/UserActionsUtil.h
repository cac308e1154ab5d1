#pragma once

#include "User.h"

#include <QString>

class ViewContext;
class ToolWidgetOptions;

namespace user_actions_impl {

qint64 myUserId(ViewContext *viewContext);
// The stored user; a null user when the local data does not know the id.
User findUser(ViewContext *viewContext, qint64 userId);
// The same, logging the engine's not-found text for a missing user.
User findUserOrLog(ViewContext *viewContext, qint64 userId);
// "<b>" + the escaped display name + "</b>".
QString boldDisplayName(const User &user);
// The default options, in a tool window of its own while the view mode is Split.
ToolWidgetOptions toolWidgetOptions();

} // namespace user_actions_impl
