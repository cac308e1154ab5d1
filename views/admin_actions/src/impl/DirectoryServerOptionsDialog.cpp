/*
 * Lets an administrator view and change the directory server options held by the server. m_options
 * is the last state received, the form holds the edits on top of it, and the button bar is enabled
 * once there is something to apply or revert. Options arrive through the network's message stream,
 * as a response or as a change event, and refill the form. Saving sends what the form holds, and
 * its outcome comes through a watcher for that request.
 */
#include "impl/DirectoryServerOptionsDialog.h"

#include "impl/AdminActionsUtil.h"
#include "impl/DirectoryServerOptionsForm.h"
#include "impl/Msg.h"
#include "impl/OptionsButtonBar.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "internationalization/TrCommon.h"
#include "server_property/directory_server_options/DirectoryServerOptionsChangedEvent.h"
#include "server_property/directory_server_options/DirectoryServerOptionsRequest.h"
#include "server_property/directory_server_options/DirectoryServerOptionsResponse.h"
#include "server_property/directory_server_options/SetDirectoryServerOptionsRequest.h"
#include "widgets/toast/Toast.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QVBoxLayout>

namespace admin_actions_impl {

namespace csp = client_server_protocol;

DirectoryServerOptionsDialog::DirectoryServerOptionsDialog(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
{
    setWindowTitle(Msg::directoryServerOptions());
    createControls();
    connectControls();
    layoutControls();
    // Shows the default options until the server answers. The signals are already connected here,
    // so the answer to the request below reaches onNetworkMessage.
    loadFromCurrent();
    loadFromServer();
}

void DirectoryServerOptionsDialog::popup(ViewContext *viewContext)
{
    QWidget *host = viewContext->mainWidget() ? viewContext->mainWidget() : viewContext->hostForToolWidget();
    // Construction is left to ToolWidget through the callback, which copies both pointers and so
    // does not depend on the locals of this function.
    ToolWidget::popup([viewContext, host] { return new DirectoryServerOptionsDialog(viewContext, host); }, host,
                      toolWidgetKey(QStringLiteral("DirectoryServerOptionsDialog"), viewContext), toolWidgetOptions());
}

void DirectoryServerOptionsDialog::createControls()
{
    m_form = new DirectoryServerOptionsForm(this);
    m_buttonBar = new OptionsButtonBar(this);
}

void DirectoryServerOptionsDialog::connectControls()
{
    connect(m_viewContext->network(), &Network::networkMessage, this,
            [this](const csp::NetworkMessage &message) { onNetworkMessage(message); });
    connect(m_buttonBar, &OptionsButtonBar::applyRequested, this, [this] { saveOnServer(); });
    // Revert leaves the form alone until the answer arrives; if that carries an error, the edits
    // stay.
    connect(m_buttonBar, &OptionsButtonBar::revertRequested, this, [this] { loadFromServer(); });
    connect(m_form, &DirectoryServerOptionsForm::changed, this, [this] { onDirectoryServerOptionsFormChanged(); });
}

void DirectoryServerOptionsDialog::layoutControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    layout->addWidget(m_buttonBar);
}

void DirectoryServerOptionsDialog::loadFromCurrent()
{
    m_form->clearPasswords();
    m_form->loadFrom(m_options);
    // Must come last: filling the form can raise changed, which enables the bar through
    // onDirectoryServerOptionsFormChanged.
    m_buttonBar->setEnabled(false);
}

void DirectoryServerOptionsDialog::loadFromServer()
{
    // The answer comes through the network's message stream.
    m_viewContext->network()->sendUserTriggeredRequest(csp::DirectoryServerOptionsRequest(csp::Request::nextRequestId()),
                                                       this);
}

void DirectoryServerOptionsDialog::saveOnServer()
{
    DirectoryServerOptions options;
    bool changeAdminPassword = false;
    m_form->saveTo(&options, &changeAdminPassword);
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::SetDirectoryServerOptionsRequest(csp::Request::nextRequestId(), options, changeAdminPassword), this);
    if (watcher)
        connect(watcher, &RequestWatcher::response, this,
                [this](const csp::Response &response) { onRequestWatcherResponse(response); });
}

void DirectoryServerOptionsDialog::onNetworkMessage(const csp::NetworkMessage &message)
{
    // Messages are matched by type, not by request id, so the dialog takes over the options from
    // any such response in the stream.
    if (message.type() == csp::NetworkMessageType::DirectoryServerOptionsResponse) {
        const auto &response = static_cast<const csp::DirectoryServerOptionsResponse &>(message);
        // A refusal carries no options: the last known ones stay.
        if (response.error().hasError())
            return;
        m_options = response.directoryServerOptions();
    } else if (message.type() == csp::NetworkMessageType::DirectoryServerOptionsChangedEvent) {
        m_options = static_cast<const csp::DirectoryServerOptionsChangedEvent &>(message).directoryServerOptions();
    } else {
        return;
    }
    // Refills the whole form, edits not yet applied included.
    loadFromCurrent();
}

void DirectoryServerOptionsDialog::onRequestWatcherResponse(const csp::Response &response)
{
    const bool refused = response.error().hasError();
    if (!refused) {
        // Also unticks the password box, so that the next save does not send the password again.
        m_form->clearPasswords();
        Toast::popup(TrCommon::savedOnServer(), this, ToastDurationMs);
    }
    // Comes after clearPasswords, whose changes to the form can enable the bar again. After a
    // refusal the bar stays enabled, so the edits can be applied once more.
    m_buttonBar->setEnabled(refused);
}

void DirectoryServerOptionsDialog::onDirectoryServerOptionsFormChanged()
{
    m_buttonBar->setEnabled(true);
}

} // namespace admin_actions_impl
