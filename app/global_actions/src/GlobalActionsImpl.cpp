/*
 * Builds the fixed set of application actions once, in the constructor, and hands them out through
 * getters. The actions created here get this set as their parent, so deleting the set deletes them
 * too, and they wire their own triggers, so nothing is connected here. The update check is the
 * exception: UpdateChecker supplies its action, and this set only keeps the pointer.
 */
#include "GlobalActionsImpl.h"

#include "UpdateChecker.h"
#include "impl/ClearCacheInRamAction.h"
#include "impl/ClearLocalStorageAction.h"
#include "impl/OpenUrlAction.h"
#include "impl/QuitAction.h"
#include "impl/SetDisplayLanguageAction.h"
#include "impl/ShowApplicationProfilesAction.h"
#include "impl/ShowHideMainWindowAction.h"
#include "impl/ShowLogAction.h"
#include "impl/SimulateClientCrashAction.h"
#include "impl/SwitchViewModeActionGroup.h"
#include "impl/ToggleGeneralFlagAction.h"

#include <QMainWindow>

using namespace global_actions_impl;

// mainWindow must be a live window here, since QuitAction connects its trigger to it while it is
// built.
GlobalActionsImpl::GlobalActionsImpl(AppContext *appContext, QMainWindow *mainWindow, GlobalActionsNeeds *needs,
                                     QObject *parent)
    : GlobalActions(parent)
    , m_appContext(appContext)
    , m_mainWindow(mainWindow)
    , m_showHideMainWindowAction(new ShowHideMainWindowAction(mainWindow, this))
    , m_quitAction(new QuitAction(mainWindow, this))
    , m_openUserManual(OpenUrlAction::createOpenUserManualAction(this))
    , m_showLogAction(new ShowLogAction(mainWindow, this))
    , m_simulateClientCrashAction(new SimulateClientCrashAction(this))
    , m_showApplicationProfilesAction(new ShowApplicationProfilesAction(appContext, mainWindow, this))
    , m_clearLocalStorageAction(new ClearLocalStorageAction(mainWindow, needs, this))
    , m_clearCacheInRamAction(new ClearCacheInRamAction(needs, this))
    , m_toggleMainMenuVisibilityAction(new ToggleMainMenuVisibilityAction(this))
    , m_toggleStatusBarVisibilityAction(new ToggleStatusBarVisibilityAction(this))
    , m_switchViewModeActionGroup(new SwitchViewModeActionGroup(this))
    , m_setDisplayLanguageAction(new SetDisplayLanguageAction(needs, this))
    , m_checkForUpdatesAction(UpdateChecker::instance(appContext)->checkForUpdatesAction())
    , m_openSendFeedbackURL(OpenUrlAction::createOpenSendFeedbackUrlAction(this))
{
}

// Defined here and not in the header, because returning the pointer as a QActionGroup needs the
// full SwitchViewModeActionGroup type.
QActionGroup *GlobalActionsImpl::switchViewModeActionGroup() const
{
    return m_switchViewModeActionGroup;
}
