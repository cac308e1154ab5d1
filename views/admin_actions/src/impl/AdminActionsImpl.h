/*
 * Declares the concrete action set that AdminActions::instance() creates. Callers see only the
 * abstract base, so the individual action classes stay out of this header and changes to them do
 * not reach its users.
 */
#pragma once

#include "AdminActions.h"

// A forward declaration is enough for the pointers below; the source file includes the action
// headers, which it needs to create the actions and return them as QAction.
class InteractiveAction;
class ViewContext;

namespace admin_actions_impl {

// The ten actions, children of the set, which is a child of the view context.
class AdminActionsImpl : public AdminActions
{
    Q_OBJECT

public:
    explicit AdminActionsImpl(ViewContext *viewContext);

    QAction *showServerCrashReportsAction() const override;
    QAction *simulateServerCrashAction() const override;
    QAction *clearCacheInRamOnServerAction() const override;
    QAction *showServerHealthAction() const override;
    QAction *directoryServerOptionsAction() const override;
    QAction *pushNotificationOptionsAction() const override;
    QAction *smtpServerOptionsAction() const override;
    QAction *userSelfRegistrationOptionsAction() const override;
    QAction *webClientOptionsAction() const override;
    QAction *resetServerIdAction() const override;

private:
    // Set once in the constructor and never reassigned; owned through the QObject parent, so no
    // destructor is needed here.
    InteractiveAction *m_showServerCrashReportsAction;
    InteractiveAction *m_simulateServerCrashAction;
    InteractiveAction *m_clearCacheInRamOnServerAction;
    InteractiveAction *m_showServerHealthAction;
    InteractiveAction *m_directoryServerOptionsAction;
    InteractiveAction *m_pushNotificationOptionsAction;
    InteractiveAction *m_smtpServerOptionsAction;
    InteractiveAction *m_userSelfRegistrationOptionsAction;
    InteractiveAction *m_webClientOptionsAction;
    InteractiveAction *m_resetServerIdAction;
};

} // namespace admin_actions_impl
