/*
 * Shows a password form without the current-password field, sends the new password to the server
 * and, once it is accepted, logs out, stores the password in the profile and logs in again. The
 * dialog lives in a tool widget panel found by a key per profile, and it closes on success or as
 * soon as the network is no longer logged in. Popup and find must build the same key, or the panel
 * could not be found and closed.
 */
#include "impl/ForceUserChangePasswordDialog.h"

#include "impl/Msg.h"

#include "ChangeUserPasswordForm.h"
#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "core/Request.h"
#include "dpi/DpiInfo.h"
#include "user/update/SetUserPasswordRequest.h"
#include "user/update/SetUserPasswordResponse.h"
#include "widgets/toast/Toast.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace csp = client_server_protocol;

namespace main_widget_impl {

namespace {

constexpr long long ToastDurationMs = 2000;

ToolWidgetKey dialogKey(ViewContext *viewContext)
{
    // The profile name is part of the key, so two profiles open at once each get their own dialog
    // instead of sharing one.
    return ToolWidgetKey(QStringLiteral("main_widget_impl::ForceUserChangePasswordDialog"),
                         viewContext->profile()->profileName());
}

} // namespace

ForceUserChangePasswordDialog::ForceUserChangePasswordDialog(ViewContext *viewContext)
    : QWidget(nullptr)
    , m_viewContext(viewContext)
    , m_form(new ChangeUserPasswordForm(this))
{
    // The user is not asked for the old password; the submit handler takes it from the stored
    // login settings.
    m_form->setCurrentPasswordRequired(false);
    setWindowTitle(titleText() + QStringLiteral(" - ") + viewContext->profile()->profileName());
    connect(m_form, &ChangeUserPasswordForm::done, this, &ForceUserChangePasswordDialog::onResetUserPasswordFormDone);
    connect(viewContext->network(), &Network::networkStateChanged, this,
            &ForceUserChangePasswordDialog::onNetworkStateChanged);
    auto *layout = new QVBoxLayout(this);
    auto *explanation = new QLabel(explanationText(), this);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    layout->addWidget(m_form);
}

ToolWidget *ForceUserChangePasswordDialog::popup(ViewContext *viewContext)
{
    return ToolWidget::popup([viewContext] { return new ForceUserChangePasswordDialog(viewContext); },
                             viewContext->hostForToolWidget(), dialogKey(viewContext),
                             ToolWidgetOptions().setUndockableIfOnDesktop(false).setClosableIfInOverlay(false));
}

ToolWidget *ForceUserChangePasswordDialog::find(ViewContext *viewContext)
{
    return ToolWidget::find(dialogKey(viewContext));
}

QString ForceUserChangePasswordDialog::titleText()
{
    return Msg::changeYourPassword();
}

QString ForceUserChangePasswordDialog::explanationText()
{
    return Msg::pleaseChangeYourPassword();
}

QSize ForceUserChangePasswordDialog::sizeHint() const
{
    // Only the width is fixed, at 300 device-independent units converted for this widget; the
    // height still follows the layout.
    return QSize(DpiInfo(this).dipToLogicalX(300), QWidget::sizeHint().height());
}

QSize ForceUserChangePasswordDialog::minimumSizeHint() const
{
    return sizeHint();
}

void ForceUserChangePasswordDialog::onNetworkStateChanged()
{
    // Opened again after the next login while the server still asks for it.
    if (!m_viewContext->network()->isLoggedIn()) {
        // Deletion is deferred because this slot runs inside a signal of the network. A dialog
        // without a panel removes itself.
        if (ToolWidget *panel = find(m_viewContext))
            panel->deleteLater();
        else
            deleteLater();
    }
}

void ForceUserChangePasswordDialog::onResetUserPasswordFormDone()
{
    Network *network = m_viewContext->network();
    // Read before anything is saved, since the request must carry the password that is still valid
    // on the server.
    const QString currentPassword = LoginConfig::getFrom(m_viewContext->profile()).password();
    const QString newPassword = m_form->newPassword();
    const csp::SetUserPasswordRequest request(csp::Request::nextRequestId(), network->myUserId(), currentPassword,
                                              newPassword);
    RequestWatcher *watcher = network->sendUserTriggeredRequest(request, this);
    // The reply callback captures the view context and a guarded pointer instead of using members,
    // because the logout inside it can already start closing this dialog.
    ViewContext *viewContext = m_viewContext;
    QPointer<ForceUserChangePasswordDialog> self(this);
    RequestWatcher::follow(
        watcher, this,
        [viewContext, self, newPassword](const csp::Response &response) {
            // A refusal leaves the dialog open; the request overlay tells why.
            if (response.error().hasError())
                return;
            Network *network = viewContext->network();
            network->logout();
            LoginConfig login = LoginConfig::getFrom(viewContext->profile());
            login.setPassword(newPassword);
            login.saveTo(viewContext->profile());
            // Queued to the event loop, so the login starts after this callback has finished and
            // the new password is in the profile. With the network as context, the call is dropped
            // if the network is destroyed first.
            QTimer::singleShot(0, network, [network] { network->login(); });
            Toast::popup(Msg::passwordChanged(), viewContext->mainWidget(), ToastDurationMs);
            if (ToolWidget *panel = find(viewContext))
                panel->deleteLater();
            else if (self)
                self->deleteLater();
        },
        [] {});
}

} // namespace main_widget_impl
