/*
 * Shows two dependent check boxes for the server's web API and web client and keeps them in step
 * with the server. The constructor wires the controls, shows default options and then asks the
 * server for the stored ones. Answers and change events both end in m_lastKnownOptions and
 * loadFromWebClientOptions, which fills the boxes without marking them as edited. A toggle by the
 * user enables the button bar; Apply sends the state of the boxes, and Revert goes back to
 * m_lastKnownOptions without asking the server.
 */
#include "impl/WebClientOptionsDialog.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"
#include "impl/OptionsButtonBar.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "server_property/web_client_options/SetWebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsChangedEvent.h"
#include "server_property/web_client_options/WebClientOptionsRequest.h"
#include "server_property/web_client_options/WebClientOptionsResponse.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/toast/Toast.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace admin_actions_impl {

namespace csp = client_server_protocol;

namespace {

// Left indent of the web client row, which places it visibly under the web API box it depends on.
constexpr int IndentInDip = 10;

} // namespace

// The child widgets get this dialog as parent, so Qt deletes them with it. The view context is
// kept as a plain pointer and used again for later requests, so it has to stay valid as long as
// the dialog does.
WebClientOptionsDialog::WebClientOptionsDialog(ViewContext *viewContext)
    : m_viewContext(viewContext)
    , m_webApiCheckBox(new MCheckBox(MCheckBox::CheckBox, Msg::enableWebApi(), this))
    , m_webApiInfoButton(new InfoButton(Msg::enableWebApiInfo(), this))
    , m_webClientCheckBox(new MCheckBox(MCheckBox::CheckBox, Msg::enableWebClient(), this))
    , m_webClientInfoButton(new InfoButton(Msg::enableWebClientInfo(), this))
    , m_buttonBar(new OptionsButtonBar(this))
{
    m_webApiCheckBox->setObjectName(QStringLiteral("webApiCheckBox"));
    m_webClientCheckBox->setObjectName(QStringLiteral("webClientCheckBox"));
    m_webClientInfoButton->setObjectName(QStringLiteral("webClientInfoButton"));
    setWindowTitle(titleText());
    connectControls();
    layoutControls();
    // The defaults fill the boxes until the answer arrives, so the controls agree with
    // m_lastKnownOptions from the start and the button bar begins disabled. If the request is
    // refused, the defaults stay.
    loadFromWebClientOptions(m_lastKnownOptions);
    requestWebClientOptionsFromServer();
}

void WebClientOptionsDialog::popup(ViewContext *viewContext)
{
    popupToolWidget(QStringLiteral("WebClientOptionsDialog"), viewContext,
                    [viewContext] { return new WebClientOptionsDialog(viewContext); });
}

QString WebClientOptionsDialog::titleText()
{
    return Msg::webClientOptions();
}

void WebClientOptionsDialog::connectControls()
{
    // Passing this as context object ends the connection when the dialog is destroyed, so the
    // lambda cannot run on a deleted dialog.
    connect(m_viewContext->network(), &Network::networkMessage, this,
            [this](const csp::NetworkMessage &message) { onNetworkMessage(message); });
    connect(m_webApiCheckBox, &MCheckBox::toggled, this, [this] { onWidgetControlsModified(); });
    connect(m_webClientCheckBox, &MCheckBox::toggled, this, [this] { onWidgetControlsModified(); });
    connect(m_buttonBar, &OptionsButtonBar::applyRequested, this, [this] { saveOnServer(); });
    connect(m_buttonBar, &OptionsButtonBar::revertRequested, this, [this] { revert(); });
}

void WebClientOptionsDialog::layoutControls()
{
    const DpiInfo dpi(this);
    auto *content = new QWidget(this);
    auto *form = new FormLayout(content);
    auto *apiRow = new QHBoxLayout;
    apiRow->setContentsMargins(0, 0, 0, 0);
    apiRow->addWidget(m_webApiCheckBox, 1, Qt::AlignVCenter);
    apiRow->addWidget(m_webApiInfoButton, 0, Qt::AlignVCenter);
    auto *clientRow = new QHBoxLayout;
    clientRow->setContentsMargins(dpi.dipToLogicalX(IndentInDip), 0, 0, 0);
    clientRow->addWidget(m_webClientCheckBox, 1, Qt::AlignVCenter);
    clientRow->addWidget(m_webClientInfoButton, 0, Qt::AlignVCenter);
    form->addLayout(apiRow);
    form->addLayout(clientRow);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(content);
    layout->addWidget(m_buttonBar);
    layout->addStretch();
}

// Shows the given options as an unedited state. It does not store them: callers that receive new
// options assign m_lastKnownOptions first, otherwise Revert would bring back the older ones.
void WebClientOptionsDialog::loadFromWebClientOptions(const WebClientOptions &options)
{
    {
        // With signals on, setChecked would reach onWidgetControlsModified and count as an edit by
        // the user. The blockers end with the inner scope, so later clicks are noticed again.
        const QSignalBlocker apiBlocker(m_webApiCheckBox);
        const QSignalBlocker clientBlocker(m_webClientCheckBox);
        m_webApiCheckBox->setChecked(options.isWebApiEnabled());
        m_webClientCheckBox->setChecked(options.isWebClientEnabled());
    }
    // Needed by hand because the blocked toggled signals did not trigger it.
    adjustControls();
    m_buttonBar->setEnabled(false);
}

// Reads the check marks whether or not the boxes are enabled. With the web API unchecked and a
// check mark left in the disabled web client box, the result is WebClientOptions(false, true).
WebClientOptions WebClientOptionsDialog::makeWebClientOptionsFromUiControls() const
{
    return WebClientOptions(m_webApiCheckBox->isChecked(), m_webClientCheckBox->isChecked());
}

// The web client can be changed only while the web API is checked. Disabling the box leaves its
// check mark, so switching the web API off and on again brings back the earlier choice.
void WebClientOptionsDialog::adjustControls()
{
    const bool isWebApiEnabled = m_webApiCheckBox->isChecked();
    m_webClientCheckBox->setEnabled(isWebApiEnabled);
    m_webClientInfoButton->setEnabled(isWebApiEnabled);
}

void WebClientOptionsDialog::onWidgetControlsModified()
{
    adjustControls();
    m_buttonBar->setEnabled(true);
}

void WebClientOptionsDialog::revert()
{
    loadFromWebClientOptions(m_lastKnownOptions);
}

// Sends both values together. The button bar stays enabled until the response is handled, and
// m_lastKnownOptions is not changed by sending.
void WebClientOptionsDialog::saveOnServer()
{
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::SetWebClientOptionsRequest(csp::Request::nextRequestId(), makeWebClientOptionsFromUiControls()), this);
    // Without a watcher there is no response to wait for, and the edits and the enabled button bar
    // stay as they are.
    if (watcher)
        connect(watcher, &RequestWatcher::response, this, [this](const csp::Response &response) {
            // The static_cast checks nothing at run time, so the type has to be compared first.
            if (response.type() == csp::NetworkMessageType::SetWebClientOptionsResponse)
                handle(static_cast<const csp::SetWebClientOptionsResponse &>(response));
        });
}

void WebClientOptionsDialog::requestWebClientOptionsFromServer()
{
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::WebClientOptionsRequest(csp::Request::nextRequestId()), this);
    if (watcher)
        connect(watcher, &RequestWatcher::response, this, [this](const csp::Response &response) {
            if (response.type() == csp::NetworkMessageType::WebClientOptionsResponse)
                handle(static_cast<const csp::WebClientOptionsResponse &>(response));
        });
}

void WebClientOptionsDialog::onNetworkMessage(const csp::NetworkMessage &message)
{
    // The signal delivers the network's messages in general; those of other types are ignored
    // here.
    if (message.type() == csp::NetworkMessageType::WebClientOptionsChangedEvent)
        handle(static_cast<const csp::WebClientOptionsChangedEvent &>(message));
}

void WebClientOptionsDialog::handle(const csp::SetWebClientOptionsResponse &response)
{
    const bool refused = response.error().hasError();
    // A refusal keeps Apply and Revert available for another try, while success disables them
    // until the next edit. m_lastKnownOptions is left alone here; it is replaced by an options
    // response or a change event.
    m_buttonBar->setEnabled(refused);
    if (!refused)
        Toast::popup(TrCommon::savedOnServer(), this, ToastDurationMs);
}

void WebClientOptionsDialog::handle(const csp::WebClientOptionsResponse &response)
{
    // A refusal carries no options: the last known ones stay, so that a later Apply
    // cannot overwrite the server's options with an empty record.
    if (response.error().hasError())
        return;
    m_lastKnownOptions = response.webClientOptions();
    loadFromWebClientOptions(m_lastKnownOptions);
}

void WebClientOptionsDialog::handle(const csp::WebClientOptionsChangedEvent &event)
{
    // The event replaces what the boxes show, including edits that have not been applied yet, and
    // disables the button bar.
    m_lastKnownOptions = event.webClientOptions();
    loadFromWebClientOptions(m_lastKnownOptions);
}

} // namespace admin_actions_impl
