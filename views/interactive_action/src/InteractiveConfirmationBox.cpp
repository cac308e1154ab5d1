/*
 * Gates the Yes action of a confirmation box and sends the stored request on confirmation. The box
 * clones the watcher it is given, and a change of that clone runs refresh, which combines the
 * permission with the pre-confirmation. Confirming passes the watcher of the sent request to
 * onRequestSent.
 */
#include "InteractiveConfirmationBox.h"

#include "PermissionWatcher.h"
#include "widgets/button/MAction.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "impl/RequestSending.h"

InteractiveConfirmationBox::InteractiveConfirmationBox(const QString &title, const QString &text,
                                                       const PermissionWatcher *permissionWatcher,
                                                       ViewContext *viewContext)
    : MConfirmationBox(title, text, viewContext->parentForPopupBox())
    , m_viewContext(viewContext)
{
    // The clone is parented to the box and goes with it; the caller keeps its own watcher.
    if (permissionWatcher)
        m_permissionWatcher = permissionWatcher->clone(this);
    connect(this, &MConfirmationBox::confirmed, this, &InteractiveConfirmationBox::onConfirmed);
    if (m_permissionWatcher)
        connect(m_permissionWatcher, &PermissionWatcher::changed, this, &InteractiveConfirmationBox::refresh);
}

InteractiveConfirmationBox::~InteractiveConfirmationBox()
{
    m_request.reset();
}

void InteractiveConfirmationBox::setRequest(const client_server_protocol::Request &request)
{
    m_request = interactive_action_impl::cloneRequest(request);
}

void InteractiveConfirmationBox::refresh()
{
    const bool isGranted = !m_permissionWatcher || m_permissionWatcher->permission().isGranted();
    m_yesAction->setEnabled(isGranted && isPreconfirmed());
}

void InteractiveConfirmationBox::onConfirmed()
{
    // Without a request nothing is sent on confirmation, and onRequestSent isn't called.
    if (!m_request)
        return;
    onRequestSent(interactive_action_impl::sendAsNewRequest(*m_request, m_viewContext->network(), m_viewContext));
}

void InteractiveConfirmationBox::onRequestSent(RequestWatcher *)
{
}
