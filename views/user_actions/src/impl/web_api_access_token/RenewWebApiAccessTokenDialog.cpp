/*
 * Switches one window between the renewal form, a box with the reason for a refusal and a page
 * with the new token. setForm() puts up a form and waits for its done signal; onResponse() then
 * picks the next page. After a refusal the box leads back to setForm(), so the user can try again,
 * while the success page has no way back to the form.
 */
#include "impl/web_api_access_token/RenewWebApiAccessTokenDialog.h"

#include "impl/Msg.h"
#include "impl/RequestResultBox.h"
#include "impl/UserActionsUtil.h"
#include "impl/web_api_access_token/RenewWebApiAccessTokenForm.h"
#include "impl/web_api_access_token/RenewWebApiAccessTokenSuccessBox.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"

namespace user_actions_impl {

RenewWebApiAccessTokenDialog::RenewWebApiAccessTokenDialog(qint64 userId, ViewContext *viewContext)
    : m_userId(userId)
    , m_viewContext(viewContext)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setForm();
}

void RenewWebApiAccessTokenDialog::popup(qint64 userId, ViewContext *viewContext)
{
    const ToolWidgetKey key(StringUtil::fullClassNameFromFullMethodName(QStringLiteral(
                                "static void user_actions_impl::RenewWebApiAccessTokenDialog::popup(qint64, ViewContext*)")),
                            viewContext->profile()->profileName(), userId);
    ToolWidget::popup([userId, viewContext] { return new RenewWebApiAccessTokenDialog(userId, viewContext); },
                      viewContext->hostForToolWidget(), key, toolWidgetOptions());
}

void RenewWebApiAccessTokenDialog::setForm()
{
    // A new form is built each time, so nothing of a failed attempt is carried over.
    auto *form = new RenewWebApiAccessTokenForm(m_userId, m_viewContext, this);
    setCurrentPage(form);
    connect(form, &RenewWebApiAccessTokenForm::done, this, &RenewWebApiAccessTokenDialog::onResponse);
}

void RenewWebApiAccessTokenDialog::onResponse(const client_server_protocol::RenewWebApiAccessTokenResponse &response)
{
    const QString name = boldDisplayName(findUser(m_viewContext, m_userId));
    // The wire form has no error field: the server refuses with an empty token.
    QString errorText;
    // A reported error goes before the check for an empty token, so its own text is shown when
    // there is one.
    if (response.error().hasError())
        errorText = response.error().errorText();
    else if (response.webApiAccessToken().isEmpty())
        errorText = Msg::tokenRefused();
    if (!errorText.isEmpty()) {
        // Both values go into one arg() call, which fills the places in a single pass: a "%2"
        // inside the name stays as it is. The error text is escaped so that markup in it shows as
        // typed.
        auto *box = new RequestResultBox(Msg::cannotRenewToken(),
                                         Msg::cannotRenewTokenText().arg(name, errorText.toHtmlEscaped()), this);
        setCurrentPage(box);
        connect(box, &RequestResultBox::done, this, &RenewWebApiAccessTokenDialog::setForm);
        return;
    }
    setCurrentPage(new RenewWebApiAccessTokenSuccessBox(response, m_userId, m_viewContext, this));
}

} // namespace user_actions_impl
