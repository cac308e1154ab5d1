/*
 * Implements the CoreActions interface by returning actions that were created once in the
 * constructor. Callers share state through them: a text or enabled flag changed on an action shows
 * wherever it was added.
 */
#pragma once

#include "CoreActions.h"

class ViewContext;

// The per-profile actions of a main widget, shared by its menus, menu bars and tool bars:
// one object each, owned here.
class CoreActionsImpl : public CoreActions
{
    Q_OBJECT

public:
    // The context is stored as a plain pointer and also handed to most of the actions, so it has
    // to outlive them.
    CoreActionsImpl(ViewContext *viewContext, QObject *parent);
    ~CoreActionsImpl() override;

    // The accessors return the same pointer on each call; callers add it to their widgets but must
    // not delete it.
    QAction *optionsAction() const override { return m_optionsAction; }
    QAction *userLoginLogoutAction() const override { return m_userLoginLogoutAction; }
    QAction *synchronizeAction() const override { return m_synchronizeAction; }
    QAction *showMeetingsAction() const override { return m_showMeetingsAction; }
    QAction *showTaskBoardAction() const override { return m_showTaskBoardAction; }
    QAction *toggleCameraShotsAction() const override { return m_toggleCameraShotsAction; }
    QAction *openMainMenuAction() const override { return m_openMainMenuAction; }
    QAction *toggleDarkModeAction() const override { return m_toggleDarkModeAction; }
    QAction *showMyUserSessionsAction() const override { return m_showMyUserSessionsAction; }
    QAction *showAboutDialogAction() const override { return m_showAboutDialogAction; }
    QAction *showTestSuitePanelAction() const override { return m_showTestSuitePanelAction; }

private:
    ViewContext *m_viewContext;
    // Held as QAction, so that users of this header don't depend on the concrete action classes.
    QAction *m_optionsAction;
    QAction *m_userLoginLogoutAction;
    QAction *m_synchronizeAction;
    QAction *m_showMeetingsAction;
    QAction *m_showTaskBoardAction;
    QAction *m_toggleCameraShotsAction;
    QAction *m_openMainMenuAction;
    QAction *m_toggleDarkModeAction;
    QAction *m_showMyUserSessionsAction;
    QAction *m_showAboutDialogAction;
    QAction *m_showTestSuitePanelAction;
};
