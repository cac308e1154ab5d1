/*
 * Edits a user name and sends the change to the server. Engine events reload both fields while the
 * form is open, and the validator of the new name decides whether Save is enabled. The answer goes
 * out through done whether it is a success or a refusal. If the renamed user is the signed-in one,
 * a success first restarts the session: log out, store the new login name, then log in after a
 * delay.
 */
#include "impl/change_user_name/ChangeUserNameForm.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "Network.h"
#include "OmbrixUserNameInputValidator.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "time_util/GreenTimer.h"
#include "user/update/SetUserNameRequest.h"
#include "user/update/SetUserNameResponse.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/FormLayout.h"
#include "widgets/text_field/MTextField.h"

namespace user_actions_impl {

namespace csp = client_server_protocol;

ChangeUserNameForm::ChangeUserNameForm(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
    , m_currentUserNameField(new MTextField(this))
    , m_newUserNameField(new MTextField(this))
    , m_saveButton(new MButton(Msg::save(), this))
{
    m_currentUserNameField->setReadOnly(true);
    m_currentUserNameField->setLabelText(Msg::currentUsername());
    m_newUserNameField->setLabelText(Msg::newUsername());
    m_newUserNameField->setInputValidator(new OmbrixUserNameInputValidator(viewContext->model()->engine(), nullptr));
    auto *layout = new FormLayout(this);
    layout->addWidget(m_currentUserNameField);
    layout->addWidget(m_newUserNameField);
    layout->addButtonBar(m_saveButton);
    layout->addStretch(1);
    loadControls();
    connectControls();
    // The first load ran before the signals were connected and left Save disabled, so the starting
    // state has to be worked out here.
    adjustControls();
    m_newUserNameField->selectAll();
    m_newUserNameField->setFocusLater();
}

// Runs at construction and again on each update of this user, replacing whatever was typed in the
// new name field. An unknown user leaves the fields as they are.
void ChangeUserNameForm::loadControls()
{
    const User user = findUserOrLog(m_viewContext, m_userId);
    if (user.isNull())
        return;
    setWindowTitle(user.displayName() + QStringLiteral(" - ") + Msg::changeUsername());
    m_currentUserNameField->setText(user.userName());
    m_newUserNameField->setText(user.userName());
    // Comes after setText so that it has the last word over adjustControls, which a text change
    // triggers. After a reload Save therefore waits for the next edit.
    m_saveButton->setEnabled(false);
}

void ChangeUserNameForm::connectControls()
{
    connect(m_viewContext->model()->engine(), &Engine::engineEvent, this, &ChangeUserNameForm::onEngineEvent);
    connect(m_newUserNameField, &MTextField::textChanged, this, &ChangeUserNameForm::adjustControls);
    connect(m_newUserNameField, &MTextField::returnPressed, this, [this] {
        // Enter follows the button's rule: nothing is sent for a name the field rejects.
        if (m_saveButton->isEnabled())
            onSaveChangesButtonClicked();
    });
    connect(m_saveButton, &MButton::clicked, this, &ChangeUserNameForm::onSaveChangesButtonClicked);
}

void ChangeUserNameForm::adjustControls()
{
    m_saveButton->setEnabled(m_newUserNameField->isTextValid());
}

void ChangeUserNameForm::onSaveChangesButtonClicked()
{
    m_sentUserName = m_newUserNameField->text();
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::SetUserNameRequest(csp::Request::nextRequestId(), m_userId, m_sentUserName), this);
    // The dialog shows a refusal on a page of its own, so the watcher must not report it a second
    // time.
    watcher->setShowResponseErrorToUser(false);
    connect(watcher, &RequestWatcher::response, this, &ChangeUserNameForm::onResponse);
}

void ChangeUserNameForm::onEngineEvent(const EngineEvent &event)
{
    // The type is tested first because the cast is valid for UserUpdated events only.
    if (event.type() == EngineEventType::UserUpdated
        && static_cast<const UserUpdatedEngineEvent &>(event).user().userId() == m_userId)
        loadControls();
}

void ChangeUserNameForm::onResponse(const client_server_protocol::Response &response)
{
    // Renaming somebody else leaves the session and the stored login alone.
    if (!response.error().hasError() && m_userId == myUserId(m_viewContext)) {
        Network *network = m_viewContext->network();
        network->logout();
        // The name sent, not the field's text: an engine update may have put the old
        // name back into the field before the answer came.
        LoginConfig login = LoginConfig::getFrom(m_viewContext->profile());
        login.setUserName(m_sentUserName);
        login.saveTo(m_viewContext->profile());
        // The timer belongs to the network object, not to the form: done below makes the dialog
        // delete itself, and the form with it, long before the 1000 ms are over.
        auto *relogin = new GreenTimer(network);
        relogin->setSingleShot(true);
        connect(relogin, &GreenTimer::timeout, network, [network, relogin] {
            relogin->deleteLater();
            network->login();
        });
        relogin->start(ReloginDelayMs);
    }
    // Emitted last, after the session work, since the receiver may schedule this form's deletion.
    emit done(response);
}

} // namespace user_actions_impl
