#pragma once

#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <functional>

class InteractiveAction;
class QWidget;
class ViewContext;

namespace admin_actions_impl {

// Success toasts last this long.
constexpr int ToastDurationMs = 2000;

// Default options, in a tool window of its own in the Split view mode.
ToolWidgetOptions toolWidgetOptions();
// The key of a window of the profile, by the given name.
ToolWidgetKey toolWidgetKey(const QString &name, ViewContext *viewContext);
// Shows the window of the name once per profile (a second call raises it).
void popupToolWidget(const QString &name, ViewContext *viewContext, const std::function<QWidget *()> &factory);
// Grants the action to an active administrator only.
void grantToActiveAdministrators(InteractiveAction *action);

} // namespace admin_actions_impl
