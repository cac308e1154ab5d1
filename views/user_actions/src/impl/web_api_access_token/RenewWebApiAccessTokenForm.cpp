/*
 * Explains the renewal of a token for one user and sends the request when the button is clicked.
 * The answer comes back through a request watcher to onResponse(), which hands it on with the done
 * signal; judging success or refusal is left to the receiver.
 */
#include "impl/web_api_access_token/RenewWebApiAccessTokenForm.h"

#include "impl/Msg.h"
#include "impl/UserActionsUtil.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "handshake_login_logout/RenewWebApiAccessTokenRequest.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"
#include "widgets/button/MButton.h"

#include <QLabel>
#include <QVBoxLayout>

namespace user_actions_impl {

namespace csp = client_server_protocol;

namespace {

constexpr int SpacingInDip = 20;

} // namespace

RenewWebApiAccessTokenForm::RenewWebApiAccessTokenForm(qint64 userId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
    , m_renewButton(new MButton(Msg::renewWebAPIAccessToken(), this))
{
    const User user = findUserOrLog(viewContext, userId);
    // For an unknown user the page stays empty: no title, no text, and a hidden button that is not
    // connected, so no request can start from a click.
    if (user.isNull()) {
        m_renewButton->hide();
        return;
    }
    setWindowTitle(user.displayNameWithUserName() + QStringLiteral(" - ") + Msg::renewWebAPIAccessToken());
    connect(m_renewButton, &MButton::clicked, this, &RenewWebApiAccessTokenForm::onRenewButtonClicked);
    auto *layout = new QVBoxLayout(this);
    // The label is set to rich text, so the name is escaped; a name such as "<b>x</b>" would
    // otherwise turn bold.
    auto *label = new QLabel(Msg::renewTokenExplanation().arg(user.displayNameWithUserName().toHtmlEscaped()), this);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    layout->addWidget(label);
    layout->addSpacing(DpiInfo(this).dipToLogicalY(SpacingInDip));
    layout->addWidget(m_renewButton, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void RenewWebApiAccessTokenForm::onRenewButtonClicked()
{
    RequestWatcher *watcher = m_viewContext->network()->sendUserTriggeredRequest(
        csp::RenewWebApiAccessTokenRequest(csp::Request::nextRequestId(), m_userId, -1), this);
    connect(watcher, &RequestWatcher::response, this, &RenewWebApiAccessTokenForm::onResponse);
}

void RenewWebApiAccessTokenForm::onResponse(const client_server_protocol::Response &response)
{
    // The type is checked before the cast, because static_cast itself checks nothing. A response
    // of another type is dropped without a signal.
    if (response.type() != csp::NetworkMessageType::RenewWebApiAccessTokenResponse)
        return;
    emit done(static_cast<const csp::RenewWebApiAccessTokenResponse &>(response));
}

} // namespace user_actions_impl
