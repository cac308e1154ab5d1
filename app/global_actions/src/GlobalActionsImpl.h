/*
 * Declares the concrete action set behind the GlobalActions interface: callers see plain QAction
 * and QActionGroup pointers, while the classes behind them stay in the implementation. The getters
 * return pointers fixed at construction and create nothing, so all callers share the same actions
 * with their texts and states.
 */
#pragma once

#include "GlobalActions.h"

class AppContext;
class GlobalActionsNeeds;
class QMainWindow;

namespace global_actions_impl {
// Declared by name only, which is enough for a pointer member; code that uses it as a QActionGroup
// must include its header.
class SwitchViewModeActionGroup;
}

// The application-wide actions of one main window; every action is a child of this set,
// which the window owns.
class GlobalActionsImpl : public GlobalActions
{
    Q_OBJECT

public:
    GlobalActionsImpl(AppContext *appContext, QMainWindow *mainWindow, GlobalActionsNeeds *needs, QObject *parent);

    QAction *showHideMainWindowAction() const override { return m_showHideMainWindowAction; }
    QAction *quitAction() const override { return m_quitAction; }
    QAction *openUserManual() const override { return m_openUserManual; }
    QAction *showLogAction() const override { return m_showLogAction; }
    QAction *simulateClientCrashAction() const override { return m_simulateClientCrashAction; }
    QAction *showApplicationProfilesAction() const override { return m_showApplicationProfilesAction; }
    QAction *clearLocalStorageAction() const override { return m_clearLocalStorageAction; }
    QAction *clearCacheInRamAction() const override { return m_clearCacheInRamAction; }
    QAction *toggleMainMenuVisibilityAction() const override { return m_toggleMainMenuVisibilityAction; }
    QAction *toggleStatusBarVisibilityAction() const override { return m_toggleStatusBarVisibilityAction; }
    QActionGroup *switchViewModeActionGroup() const override;
    QAction *setDisplayLanguageAction() const override { return m_setDisplayLanguageAction; }
    QAction *checkForUpdatesAction() const override { return m_checkForUpdatesAction; }
    QAction *openSendFeedbackURL() const override { return m_openSendFeedbackURL; }

private:
    // Members are initialised in the order of declaration, so keep this list in step with the one
    // in the constructor.
    AppContext *m_appContext;
    QMainWindow *m_mainWindow;
    QAction *m_showHideMainWindowAction;
    QAction *m_quitAction;
    QAction *m_openUserManual;
    QAction *m_showLogAction;
    QAction *m_simulateClientCrashAction;
    QAction *m_showApplicationProfilesAction;
    QAction *m_clearLocalStorageAction;
    QAction *m_clearCacheInRamAction;
    QAction *m_toggleMainMenuVisibilityAction;
    QAction *m_toggleStatusBarVisibilityAction;
    global_actions_impl::SwitchViewModeActionGroup *m_switchViewModeActionGroup;
    QAction *m_setDisplayLanguageAction;
    QAction *m_checkForUpdatesAction;
    QAction *m_openSendFeedbackURL;
};
