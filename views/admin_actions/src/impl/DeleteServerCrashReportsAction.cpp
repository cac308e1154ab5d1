/*
 * Puts a confirmation box between the trigger and the deletion: the action itself sends nothing,
 * it hands the prepared request to the box.
 */
#include "impl/DeleteServerCrashReportsAction.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"

#include "InteractiveConfirmationBox.h"
#include "ViewContext.h"
#include "diagnostics/server_crash_reports/DeleteServerCrashReportsRequest.h"

namespace admin_actions_impl {

namespace csp = client_server_protocol;

DeleteServerCrashReportsAction::DeleteServerCrashReportsAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(viewContext, parent)
{
    setObjectName(QStringLiteral("deleteServerCrashReportsAction"));
    grantToActiveAdministrators(this);
}

void DeleteServerCrashReportsAction::onTriggered()
{
    auto *box = new InteractiveConfirmationBox(Msg::deleteCrashReports(), Msg::deleteCrashReportsText(),
                                               permissionWatcher(), viewContext());
    // The request is complete before the box is shown; its id is drawn at the trigger, not at the
    // confirmation.
    box->setRequest(csp::DeleteServerCrashReportsRequest(csp::Request::nextRequestId()));
    viewContext()->popup(box);
}

} // namespace admin_actions_impl
