/*
 * Creates the administration actions of a view context together and hands them out through the
 * AdminActions interface. Construction is eager, so an action exists before anyone asks for it and
 * the getters just return stored pointers. The set is the QObject parent of its actions and the
 * view context is the parent of the set, so deleting the context deletes them all.
 */
#include "impl/AdminActionsImpl.h"

#include "impl/ClearCacheInRamOnServerAction.h"
#include "impl/DirectoryServerOptionsAction.h"
#include "impl/PushNotificationOptionsAction.h"
#include "impl/ResetServerIdAction.h"
#include "impl/ShowServerCrashReportsAction.h"
#include "impl/ShowServerHealthAction.h"
#include "impl/SimulateServerCrashAction.h"
#include "impl/SmtpServerOptionsAction.h"
#include "impl/UserSelfRegistrationOptionsAction.h"
#include "impl/WebClientOptionsAction.h"

#include "ViewContext.h"

namespace admin_actions_impl {

// The base class is initialised first, so this is already a working QObject when it is passed to
// the actions as their parent. A new action needs a member, an entry here in the order of
// declaration, and a getter.
AdminActionsImpl::AdminActionsImpl(ViewContext *viewContext)
    : AdminActions(viewContext)
    , m_showServerCrashReportsAction(new ShowServerCrashReportsAction(viewContext, this))
    , m_simulateServerCrashAction(new SimulateServerCrashAction(viewContext, this))
    , m_clearCacheInRamOnServerAction(new ClearCacheInRamOnServerAction(viewContext, this))
    , m_showServerHealthAction(new ShowServerHealthAction(viewContext, this))
    , m_directoryServerOptionsAction(new DirectoryServerOptionsAction(viewContext, this))
    , m_pushNotificationOptionsAction(new PushNotificationOptionsAction(viewContext, this))
    , m_smtpServerOptionsAction(new SmtpServerOptionsAction(viewContext, this))
    , m_userSelfRegistrationOptionsAction(new UserSelfRegistrationOptionsAction(viewContext, this))
    , m_webClientOptionsAction(new WebClientOptionsAction(viewContext, this))
    , m_resetServerIdAction(new ResetServerIdAction(viewContext, this))
{
}

// The getters lend their pointers: callers may put an action into menus but must not delete it, as
// other users of the same context share it. Repeated calls return the same object.
QAction *AdminActionsImpl::showServerCrashReportsAction() const { return m_showServerCrashReportsAction; }
QAction *AdminActionsImpl::simulateServerCrashAction() const { return m_simulateServerCrashAction; }
QAction *AdminActionsImpl::clearCacheInRamOnServerAction() const { return m_clearCacheInRamOnServerAction; }
QAction *AdminActionsImpl::showServerHealthAction() const { return m_showServerHealthAction; }
QAction *AdminActionsImpl::directoryServerOptionsAction() const { return m_directoryServerOptionsAction; }
QAction *AdminActionsImpl::pushNotificationOptionsAction() const { return m_pushNotificationOptionsAction; }
QAction *AdminActionsImpl::smtpServerOptionsAction() const { return m_smtpServerOptionsAction; }
QAction *AdminActionsImpl::userSelfRegistrationOptionsAction() const { return m_userSelfRegistrationOptionsAction; }
QAction *AdminActionsImpl::webClientOptionsAction() const { return m_webClientOptionsAction; }
QAction *AdminActionsImpl::resetServerIdAction() const { return m_resetServerIdAction; }

} // namespace admin_actions_impl
