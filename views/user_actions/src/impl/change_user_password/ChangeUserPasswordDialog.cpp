/*
 * Wraps the shared password form in a dialog that does the sending. The form's done signal starts
 * the request, and the sent password is held in m_sentPassword until the answer arrives. For the
 * signed-in user's own account a success also renews the stored login and the session. A refusal
 * shows a result page that leads back to a new form; a success ends with a toast and the dialog's
 * deletion.
 */
#include "impl/change_user_password/ChangeUserPasswordDialog.h"

#include "impl/Msg.h"
#include "impl/RequestResultBox.h"
#include "impl/UserActionsUtil.h"

#include "ChangeUserPasswordForm.h"
#include "Model.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "permission_watchers/UserPermissionWatchers.h"
#include "prime/StringUtil.h"
#include "user/update/SetUserPasswordRequest.h"
#include "widgets/button/MButton.h"
#include "widgets/toast/Toast.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QTimer>

namespace user_actions_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int ToastDurationMs = 2000;

} // namespace

ChangeUserPasswordDialog::ChangeUserPasswordDialog(qint64 userId, ViewContext *viewContext)
    : m_userId(userId)
    , m_viewContext(viewContext)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setForm();
}

void ChangeUserPasswordDialog::popup(qint64 userId, ViewContext *viewContext)
{
    // Class name, profile name and user id together form the key, so each user in each profile has
    // a separate one.
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QStringLiteral(
                                "static void user_actions_impl::ChangeUserPasswordDialog::popup(qint64, ViewContext*)")),
                            viewContext->profile()->profileName(), userId);
    ToolWidget::popup([userId, viewContext] { return new ChangeUserPasswordDialog(userId, viewContext); },
                      viewContext->hostForToolWidget(), key, toolWidgetOptions());
}

void ChangeUserPasswordDialog::setForm()
{
    const User user = findUserOrLog(m_viewContext, m_userId);
    if (user.isNull())
        return;
    auto *form = new ChangeUserPasswordForm(this);
    form->setWindowTitle(user.displayName() + QStringLiteral(" - ") + Msg::changeUserPassword());
    // Sets the starting value; the watcher below only reports later changes.
    form->setCurrentPasswordRequired(!m_viewContext->model()->myUser().isAdmin());
    setCurrentPage(form);
    // Owned by the form, so it goes away with it, and each new form gets its own watcher. If the
    // requester loses administrator rights while typing, the current password becomes required at
    // once.
    auto *adminWatcher =
        new AdminActionPermissionWatcher(myUserId(m_viewContext), m_viewContext->model()->engine(), form);
    connect(adminWatcher, &PermissionWatcher::changed, form, [form, adminWatcher] {
        form->setCurrentPasswordRequired(!adminWatcher->permission().isGranted());
    });
    connect(form, &ChangeUserPasswordForm::done, this, &ChangeUserPasswordDialog::onFormDone);
}

void ChangeUserPasswordDialog::onFormDone()
{
    auto *form = qobject_cast<ChangeUserPasswordForm *>(currentPage());
    if (!form)
        return;
    // Enter follows the button's rule: nothing is sent for passwords the form rejects.
    if (!form->submitButton()->isEnabled())
        return;
    // Copied now because the form's field may hold something else by the time the answer comes.
    m_sentPassword = form->newPassword();
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::SetUserPasswordRequest(csp::Request::nextRequestId(), m_userId, form->currentPassword(), m_sentPassword),
        this);
    watcher->setShowResponseErrorToUser(false);
    connect(watcher, &RequestWatcher::response, this, &ChangeUserPasswordDialog::onResponse);
}

void ChangeUserPasswordDialog::onResponse(const client_server_protocol::Response &response)
{
    // An answer that finds another page showing, such as the refusal of an earlier request, is
    // dropped.
    if (!qobject_cast<ChangeUserPasswordForm *>(currentPage()))
        return;
    if (!response.error().hasError() && m_userId == myUserId(m_viewContext)) {
        Network *network = m_viewContext->network();
        network->logout();
        LoginConfig login = LoginConfig::getFrom(m_viewContext->profile());
        login.setPassword(m_sentPassword);
        login.saveTo(m_viewContext->profile());
        // login() runs from the event loop, after this handler has returned and after the new
        // password has been written to the profile. With network as the context object, the call
        // is dropped if network is destroyed first.
        QTimer::singleShot(0, network, [network] { network->login(); });
    }
    // The plain text is no longer needed once the profile is saved, and it is cleared after a
    // refusal too.
    m_sentPassword.clear();
    // Looked up only now, so that a user missing from the model does not stop the new password
    // from being stored.
    const User user = findUserOrLog(m_viewContext, m_userId);
    if (user.isNull())
        return;
    if (response.error().hasError()) {
        // One arg call for both values keeps placeholder-like text in the name from being replaced
        // by the error text.
        auto *box = new RequestResultBox(
            Msg::cannotChangeUserPassword(),
            Msg::cannotChangeUserPasswordText().arg(boldDisplayName(user), response.error().errorText().toHtmlEscaped()),
            this);
        setCurrentPage(box);
        connect(box, &RequestResultBox::done, this, &ChangeUserPasswordDialog::setForm);
        return;
    }
    Toast::popup(Msg::userPasswordChanged(), m_viewContext->mainWidget(), ToastDurationMs);
    deleteLater();
}

} // namespace user_actions_impl
