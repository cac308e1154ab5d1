/*
 * Builds bare QAction objects behind two action interfaces, with no slots connected here, so that
 * code needing those interfaces runs without a shell. Each class makes its actions once, during
 * construction, through its private make(), and the const accessors return those same pointers for
 * as long as the set lives. The actions are children of the set that made them: whoever keeps a
 * pointer must not use it after the set is gone.
 */
#pragma once

#include "CoreActions.h"
#include "GlobalActions.h"

#include <QAction>
#include <QActionGroup>

namespace testkit {

// The application shell's action sets as plain actions whose object names and texts are
// the accessors' names, for views that place or trigger them; the shell's own sets
// replace them in the application. Triggers are counted by the actions' signals.
class StandInCoreActions : public CoreActions
{
public:
    // The base constructor runs before the member initialisers below, so this set is already a
    // usable QObject when make() passes it as the parent.
    explicit StandInCoreActions(QObject *parent) : CoreActions(parent) {}

    QAction *optionsAction() const override { return m_options; }
    QAction *userLoginLogoutAction() const override { return m_userLoginLogout; }
    QAction *synchronizeAction() const override { return m_synchronize; }
    QAction *showMeetingsAction() const override { return m_showMeetings; }
    QAction *showTaskBoardAction() const override { return m_showTaskBoard; }
    QAction *toggleCameraShotsAction() const override { return m_toggleCameraShots; }
    QAction *openMainMenuAction() const override { return m_openMainMenu; }
    QAction *toggleDarkModeAction() const override { return m_toggleDarkMode; }
    QAction *showMyUserSessionsAction() const override { return m_showMyUserSessions; }
    QAction *showAboutDialogAction() const override { return m_showAboutDialog; }
    QAction *showTestSuitePanelAction() const override { return m_showTestSuitePanel; }

private:
    // Runs while the members are still being initialised, so it must not read any of them. The
    // name becomes both text and object name, which lets findChild<QAction *>("optionsAction") on
    // the set find the action that optionsAction() returns.
    QAction *make(const char *name)
    {
        auto *action = new QAction(QString::fromLatin1(name), this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    }

    QAction *m_options = make("optionsAction");
    QAction *m_userLoginLogout = make("userLoginLogoutAction");
    QAction *m_synchronize = make("synchronizeAction");
    QAction *m_showMeetings = make("showMeetingsAction");
    QAction *m_showTaskBoard = make("showTaskBoardAction");
    QAction *m_toggleCameraShots = make("toggleCameraShotsAction");
    QAction *m_openMainMenu = make("openMainMenuAction");
    QAction *m_toggleDarkMode = make("toggleDarkModeAction");
    QAction *m_showMyUserSessions = make("showMyUserSessionsAction");
    QAction *m_showAboutDialog = make("showAboutDialogAction");
    QAction *m_showTestSuitePanel = make("showTestSuitePanelAction");
};

class StandInGlobalActions : public GlobalActions
{
public:
    // The default member initialisers have finished before this body starts, so m_viewModes
    // already exists here although it is declared further down.
    explicit StandInGlobalActions(QObject *parent) : GlobalActions(parent)
    {
        // These three have no member or accessor of their own. They are reached through the
        // group's actions(), in this order, or by object name.
        for (const char *name : {"singleViewModeAction", "splitViewModeAction", "mobileViewModeAction"}) {
            QAction *action = make(name);
            // A QActionGroup is exclusive by default, so checking one mode unchecks the others.
            // None is checked at the start; a test that needs a current mode has to set one.
            action->setCheckable(true);
            m_viewModes->addAction(action);
        }
    }

    QAction *showHideMainWindowAction() const override { return m_showHideMainWindow; }
    QAction *quitAction() const override { return m_quit; }
    QAction *openUserManual() const override { return m_openUserManual; }
    QAction *showLogAction() const override { return m_showLog; }
    QAction *simulateClientCrashAction() const override { return m_simulateClientCrash; }
    QAction *showApplicationProfilesAction() const override { return m_showApplicationProfiles; }
    QAction *clearLocalStorageAction() const override { return m_clearLocalStorage; }
    QAction *clearCacheInRamAction() const override { return m_clearCacheInRam; }
    QAction *toggleMainMenuVisibilityAction() const override { return m_toggleMainMenuVisibility; }
    QAction *toggleStatusBarVisibilityAction() const override { return m_toggleStatusBarVisibility; }
    QActionGroup *switchViewModeActionGroup() const override { return m_viewModes; }
    QAction *setDisplayLanguageAction() const override { return m_setDisplayLanguage; }
    QAction *checkForUpdatesAction() const override { return m_checkForUpdates; }
    QAction *openSendFeedbackURL() const override { return m_openSendFeedbackURL; }

private:
    QAction *make(const char *name)
    {
        auto *action = new QAction(QString::fromLatin1(name), this);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    }

    QAction *m_showHideMainWindow = make("showHideMainWindowAction");
    QAction *m_quit = make("quitAction");
    // The name follows the accessor, which has no "Action" suffix, so a lookup by object name must
    // leave it out too.
    QAction *m_openUserManual = make("openUserManual");
    QAction *m_showLog = make("showLogAction");
    QAction *m_simulateClientCrash = make("simulateClientCrashAction");
    QAction *m_showApplicationProfiles = make("showApplicationProfilesAction");
    QAction *m_clearLocalStorage = make("clearLocalStorageAction");
    QAction *m_clearCacheInRam = make("clearCacheInRamAction");
    QAction *m_toggleMainMenuVisibility = make("toggleMainMenuVisibilityAction");
    QAction *m_toggleStatusBarVisibility = make("toggleStatusBarVisibilityAction");
    // The group only references the view mode actions; their parent is the set, as with the
    // others.
    QActionGroup *m_viewModes = new QActionGroup(this);
    QAction *m_setDisplayLanguage = make("setDisplayLanguageAction");
    QAction *m_checkForUpdates = make("checkForUpdatesAction");
    QAction *m_openSendFeedbackURL = make("openSendFeedbackURL");
};

} // namespace testkit
