/*
 * Builds the actions of one main widget from its ViewContext in a single constructor and keeps
 * them until the object goes. Each action is a QObject child of this object, so the accessors can
 * hand out plain pointers.
 */
#include "CoreActionsImpl.h"

#include "impl/OpenMainMenuAction.h"
#include "impl/ShowAboutDialogAction.h"
#include "impl/ShowMeetingsAction.h"
#include "impl/ShowMyUserSessionsAction.h"
#include "impl/ShowTaskBoardAction.h"
#include "impl/ShowTestSuitePanelAction.h"
#include "impl/SynchronizeAction.h"
#include "impl/ToggleCameraShotsAction.h"
#include "impl/ToggleDarkModeAction.h"
#include "impl/UserLoginLogoutAction.h"

#include "OptionsAction.h"
#include "ViewContext.h"
#include "application_config/Profile.h"

using namespace core_actions_impl;

// viewContext must be non-null with its profile set, since the options and camera shots actions
// read it right here. Dark mode is the one action that takes no context.
CoreActionsImpl::CoreActionsImpl(ViewContext *viewContext, QObject *parent)
    : CoreActions(parent)
    , m_viewContext(viewContext)
    , m_optionsAction(new OptionsAction(viewContext->profile()->profileName(), this))
    , m_userLoginLogoutAction(new UserLoginLogoutAction(viewContext, this))
    , m_synchronizeAction(new SynchronizeAction(viewContext, this))
    , m_showMeetingsAction(new ShowMeetingsAction(viewContext, this))
    , m_showTaskBoardAction(new ShowTaskBoardAction(viewContext, this))
    , m_toggleCameraShotsAction(new ToggleCameraShotsAction(viewContext->profile(), this))
    , m_openMainMenuAction(new OpenMainMenuAction(viewContext, this))
    , m_toggleDarkModeAction(new ToggleDarkModeAction(this))
    , m_showMyUserSessionsAction(new ShowMyUserSessionsAction(viewContext, this))
    , m_showAboutDialogAction(new ShowAboutDialogAction(viewContext, this))
    , m_showTestSuitePanelAction(new ShowTestSuitePanelAction(viewContext, this))
{
}

// Nothing is deleted by hand: the QObject base destructor deletes the child actions.
CoreActionsImpl::~CoreActionsImpl() = default;
