/*
 * Ties an action's enabled and visible state to a permission and sends a stored request when
 * triggered. Login changes, permission changes and effective setter calls run the virtual refresh,
 * which derives both flags from isPermissionGranted. A changed user id is passed to the watcher,
 * whose changed signal in turn leads to refresh. The first refresh waits for the event loop, so a
 * new action has the default flags until then.
 */
#include "InteractiveAction.h"

#include "impl/RequestSending.h"
#include "Model.h"
#include "ModelEvent.h"
#include "Network.h"
#include "PermissionWatcher.h"
#include "ViewContext.h"
#include "core/Request.h"

#include <QTimer>

InteractiveAction::InteractiveAction(const SvgIcon &icon, const QString &text, ViewContext *viewContext,
                                     QObject *parent)
    : MAction(icon, text, parent)
    , m_viewContext(viewContext)
{
    connect(m_viewContext->model(), &Model::modelEvent, this, &InteractiveAction::onModelEvent);
    connect(m_viewContext->network(), &Network::loginStatusChanged, this, [this] { refresh(); });
    // The slot is virtual, so a subclass override is reached through this one connection.
    connect(this, &QAction::triggered, this, &InteractiveAction::onTriggered, Qt::UniqueConnection);
    // Deferred, so that the override of a subclass runs once its constructor is done.
    QTimer::singleShot(0, this, [this] { refresh(); });
}

InteractiveAction::InteractiveAction(const QString &text, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(SvgIcon(), text, viewContext, parent)
{
}

InteractiveAction::InteractiveAction(const SvgIcon &icon, ViewContext *viewContext, QObject *parent)
    : InteractiveAction(icon, QString(), viewContext, parent)
{
}

InteractiveAction::InteractiveAction(ViewContext *viewContext, QObject *parent)
    : InteractiveAction(SvgIcon(), QString(), viewContext, parent)
{
}

InteractiveAction::~InteractiveAction()
{
    m_request.reset();
}

void InteractiveAction::setPermissionWatcher(PermissionWatcher *permissionWatcher)
{
    // The first watcher stays for good; a null argument doesn't take the place, so a real watcher
    // can still follow later.
    if (m_permissionWatcher)
        return;
    m_permissionWatcher = permissionWatcher;
    if (m_permissionWatcher)
        connect(m_permissionWatcher, &PermissionWatcher::changed, this, [this] { refresh(); });
    refresh();
}

void InteractiveAction::setHideWhenDenied(bool isHideWhenDenied)
{
    if (m_isHideWhenDenied == isHideWhenDenied)
        return;
    m_isHideWhenDenied = isHideWhenDenied;
    refresh();
}

void InteractiveAction::setRequest(const client_server_protocol::Request &request)
{
    m_request = interactive_action_impl::cloneRequest(request);
}

bool InteractiveAction::isPermissionGranted() const
{
    // Without a watcher there is nothing to deny, so the action counts as permitted.
    return !m_permissionWatcher || m_permissionWatcher->permission().isGranted();
}

void InteractiveAction::refresh()
{
    setEnabled(isPermissionGranted());
    // Denied with hiding on gives false || false, so hidden; with hiding off it stays visible but
    // disabled.
    setVisible(isPermissionGranted() || !m_isHideWhenDenied);
}

void InteractiveAction::onTriggered()
{
    if (m_request)
        interactive_action_impl::sendAsNewRequest(*m_request, m_viewContext->network(), this);
}

void InteractiveAction::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::MyUserIdChanged || !m_permissionWatcher)
        return;
    m_permissionWatcher->setRequesterUserId(m_viewContext->model()->myUserId());
}
