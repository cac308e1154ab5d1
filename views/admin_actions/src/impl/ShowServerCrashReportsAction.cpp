/*
 * A thin action that opens the crash reports widget when triggered; fetching and showing the
 * reports is left to that widget.
 */
#include "impl/ShowServerCrashReportsAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"
#include "impl/ServerCrashReportsWidget.h"

#include "glyphs/Glyphs.h"

namespace admin_actions_impl {

ShowServerCrashReportsAction::ShowServerCrashReportsAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(Glyphs::crashReport(), Msg::serverCrashReports(), viewContext, parent)
{
    setObjectName(QStringLiteral("showServerCrashReportsAction"));
    // The restriction is attached once, at construction; onTriggered itself does not look at the
    // user's role.
    grantToActiveAdministrators(this);
}

void ShowServerCrashReportsAction::onTriggered()
{
    ServerCrashReportsWidget::popup(viewContext());
}

} // namespace admin_actions_impl
