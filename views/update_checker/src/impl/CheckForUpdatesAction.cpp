/*
 * Shows the menu entry only on the web channel and passes a click on to the context's checker.
 */
#include "impl/CheckForUpdatesAction.h"

#include "UpdateChecker.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/UpdateCheckerImpl.h"
#include "misc/DistributionChannel.h"

namespace update_checker_impl {

CheckForUpdatesAction::CheckForUpdatesAction(AppContext *appContext, QObject *parent)
    : MAction(Glyphs::update(), Msg::check_for_updates(), parent)
    , m_appContext(appContext)
{
    setVisible(DistributionChannel::isWeb());
    connect(this, &QAction::triggered, this, &CheckForUpdatesAction::onTriggered);
}

void CheckForUpdatesAction::onTriggered()
{
    // Looked up on each click, because the checker builds this action before it has the name
    // instance() searches for.
    static_cast<UpdateCheckerImpl *>(UpdateChecker::instance(m_appContext))->checkForUpdates();
}

} // namespace update_checker_impl
