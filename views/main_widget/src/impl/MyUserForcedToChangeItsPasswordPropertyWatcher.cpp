/*
 * Listens to two signals, engine events and sync progress, and leads both to service(), which
 * queues the password dialog. The signals only say when to look; the decision rests on the login
 * state and the user's property at that moment.
 */
#include "impl/MyUserForcedToChangeItsPasswordPropertyWatcher.h"

#include "impl/ForceUserChangePasswordDialog.h"

#include "Controller.h"
#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "SyncProgressInfo.h"
#include "User.h"
#include "ViewContext.h"

#include <QPointer>
#include <QTimer>

namespace main_widget_impl {

MyUserForcedToChangeItsPasswordPropertyWatcher::MyUserForcedToChangeItsPasswordPropertyWatcher(ViewContext *viewContext,
                                                                                               QObject *parent)
    : QObject(parent)
    , m_viewContext(viewContext)
{
    connect(viewContext->model()->engine(), &Engine::engineEvent, this,
            &MyUserForcedToChangeItsPasswordPropertyWatcher::onEngineEvent);
    connect(viewContext->controller(), &Controller::syncProgressInfoChanged, this,
            &MyUserForcedToChangeItsPasswordPropertyWatcher::onSyncProgressInfoChanged);
}

void MyUserForcedToChangeItsPasswordPropertyWatcher::onEngineEvent(const EngineEvent &event)
{
    qint64 userId = 0;
    if (event.type() == EngineEventType::UserCreated)
        userId = static_cast<const UserCreatedEngineEvent &>(event).userId();
    else if (event.type() == EngineEventType::UserUpdated)
        userId = static_cast<const UserUpdatedEngineEvent &>(event).user().userId();
    else
        return;
    // Events about other users arrive here too and must not start the check.
    if (userId == m_viewContext->model()->myUserId())
        service();
}

void MyUserForcedToChangeItsPasswordPropertyWatcher::onSyncProgressInfoChanged()
{
    if (!m_viewContext->controller()->syncProgressInfo().isInProgress())
        service();
}

void MyUserForcedToChangeItsPasswordPropertyWatcher::service()
{
    if (!m_viewContext->network()->isLoggedIn())
        return;
    if (!m_viewContext->model()->myUser().properties().isUserForcedToChangeItsPassword())
        return;
    // The view context may go before the timer fires, so the lambda holds a guarded pointer.
    QPointer<ViewContext> viewContext(m_viewContext);
    // The zero timer opens the dialog from the event loop, after the current signal's slots have
    // returned. With this as context, the call is dropped if the watcher is destroyed first.
    QTimer::singleShot(0, this, [viewContext] {
        if (viewContext)
            ForceUserChangePasswordDialog::popup(viewContext);
    });
}

} // namespace main_widget_impl
