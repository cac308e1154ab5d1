/*
 * Edits the server's self-registration options through a form and an Apply/Revert bar. The dialog
 * holds the last options received from the server; the form holds what the user is editing.
 * Incoming responses and change events update the held options and are then copied into the form,
 * while Apply sends the form's content and leaves the held options alone until the server reports
 * them. The bar is enabled by an edit or a refused save, and disabled by a load or a successful
 * save.
 */
#include "impl/UserSelfRegistrationOptionsDialog.h"

#include "impl/AdminActionsUtil.h"
#include "impl/Msg.h"
#include "impl/OptionsButtonBar.h"
#include "impl/UserSelfRegistrationOptionsForm.h"
#include "impl/smtp_server_options/SmtpServerOptionsDialog.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "internationalization/TrCommon.h"
#include "server_property/user_self_registration_options/SetUserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsChangedEvent.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsRequest.h"
#include "server_property/user_self_registration_options/UserSelfRegistrationOptionsResponse.h"
#include "widgets/toast/Toast.h"

#include <QVBoxLayout>

namespace admin_actions_impl {

namespace csp = client_server_protocol;

UserSelfRegistrationOptionsDialog::UserSelfRegistrationOptionsDialog(ViewContext *viewContext)
    : m_viewContext(viewContext)
    , m_form(new UserSelfRegistrationOptionsForm(this))
    , m_buttonBar(new OptionsButtonBar(this))
{
    setWindowTitle(titleText());
    // Signals are connected before anything is loaded, so that the server's answer finds its
    // handler. loadFromCurrent then fills the form with the default options, to be shown until
    // that answer arrives.
    connectControls();
    layoutControls();
    loadFromCurrent();
    loadFromServer();
}

void UserSelfRegistrationOptionsDialog::popup(ViewContext *viewContext)
{
    popupToolWidget(QStringLiteral("UserSelfRegistrationOptionsDialog"), viewContext,
                    [viewContext] { return new UserSelfRegistrationOptionsDialog(viewContext); });
}

QString UserSelfRegistrationOptionsDialog::titleText()
{
    return Msg::userSelfRegistration();
}

void UserSelfRegistrationOptionsDialog::connectControls()
{
    connect(m_viewContext->network(), &Network::networkMessage, this,
            [this](const csp::NetworkMessage &message) { onNetworkMessage(message); });
    connect(m_buttonBar, &OptionsButtonBar::applyRequested, this, [this] { saveOnServer(); });
    connect(m_buttonBar, &OptionsButtonBar::revertRequested, this, [this] { loadFromServer(); });
    connect(m_form, &UserSelfRegistrationOptionsForm::changed, this,
            [this] { onUserSelfRegistrationOptionsFormChanged(); });
    connect(m_form, &UserSelfRegistrationOptionsForm::showServerSmtpOptions, this, [this] { showServerSmtpOptions(); });
}

void UserSelfRegistrationOptionsDialog::layoutControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(0);
    layout->addWidget(m_form);
    layout->addWidget(m_buttonBar);
    layout->addStretch(0);
}

// The order matters: setting the check boxes can raise the form's changed signal, which enables
// the bar. Disabling it last leaves a freshly loaded form without pending edits.
void UserSelfRegistrationOptionsDialog::loadFromCurrent()
{
    m_form->loadFrom(m_currentOptions);
    m_buttonBar->setEnabled(false);
}

void UserSelfRegistrationOptionsDialog::loadFromServer()
{
    // The answer comes through the network's message stream.
    m_viewContext->network()->sendUserTriggeredRequest(
        csp::UserSelfRegistrationOptionsRequest(csp::Request::nextRequestId()), this);
}

// Sends what the form shows now, not m_currentOptions. Without a watcher no result is reported,
// and the bar stays as it is.
void UserSelfRegistrationOptionsDialog::saveOnServer()
{
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::SetUserSelfRegistrationOptionsRequest(csp::Request::nextRequestId(), m_form->toUserSelfRegistrationOptions()),
        this);
    if (watcher)
        connect(watcher, &RequestWatcher::response, this,
                [this](const csp::Response &response) { onRequestWatcherResponse(response); });
}

// Handles answers to loadFromServer and changes announced by the server alike. Both end in
// loadFromCurrent, so they replace what the form shows, edits included. Other message types return
// early and leave the form untouched.
void UserSelfRegistrationOptionsDialog::onNetworkMessage(const csp::NetworkMessage &message)
{
    if (message.type() == csp::NetworkMessageType::UserSelfRegistrationOptionsResponse) {
        const auto &response = static_cast<const csp::UserSelfRegistrationOptionsResponse &>(message);
        // A refusal carries no options: the last known ones stay.
        if (response.error().hasError())
            return;
        m_currentOptions = response.userSelfRegistrationOptions();
    } else if (message.type() == csp::NetworkMessageType::UserSelfRegistrationOptionsChangedEvent) {
        m_currentOptions = static_cast<const csp::UserSelfRegistrationOptionsChangedEvent &>(message)
                               .userSelfRegistrationOptions();
    } else {
        return;
    }
    loadFromCurrent();
}

// After a refusal the bar stays enabled, so the user can apply again or revert; the edits remain
// in the form. After a success it is disabled until the next edit.
void UserSelfRegistrationOptionsDialog::onRequestWatcherResponse(const csp::Response &response)
{
    const bool refused = response.error().hasError();
    m_buttonBar->setEnabled(refused);
    if (!refused)
        Toast::popup(TrCommon::savedOnServer(), this, ToastDurationMs);
}

void UserSelfRegistrationOptionsDialog::onUserSelfRegistrationOptionsFormChanged()
{
    m_buttonBar->setEnabled(true);
}

void UserSelfRegistrationOptionsDialog::showServerSmtpOptions()
{
    SmtpServerOptionsDialog::popup(m_viewContext);
}

} // namespace admin_actions_impl
