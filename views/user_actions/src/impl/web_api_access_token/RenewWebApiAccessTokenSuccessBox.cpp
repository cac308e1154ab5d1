/*
 * Builds the page that shows a freshly renewed token, with a heading that names the user above it
 * and a reminder to keep it secret below. The token bytes are turned into hexadecimal text once,
 * in the constructor, and handed to the secret field.
 */
#include "impl/web_api_access_token/RenewWebApiAccessTokenSuccessBox.h"

#include "impl/Msg.h"
#include "impl/SecretTextField.h"
#include "impl/UserActionsUtil.h"

#include "dpi/DpiInfo.h"
#include "handshake_login_logout/RenewWebApiAccessTokenResponse.h"

#include <QLabel>
#include <QVBoxLayout>

namespace user_actions_impl {

namespace {

constexpr int SpacingInDip = 20;

// Forces rich text instead of letting QLabel guess the format, so callers must escape plain text
// themselves.
QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    return label;
}

} // namespace

// Hexadecimal doubles the length: the two bytes 0x0A 0xFF become the four characters "0aff".
RenewWebApiAccessTokenSuccessBox::RenewWebApiAccessTokenSuccessBox(
    const client_server_protocol::RenewWebApiAccessTokenResponse &response, qint64 userId, ViewContext *viewContext,
    QWidget *parent)
    : QWidget(parent)
    , m_tokenField(new SecretTextField(QString::fromLatin1(response.webApiAccessToken().toHex()), this))
{
    const User user = findUser(viewContext, userId);
    setWindowTitle(user.displayNameWithUserName() + QStringLiteral(" - ") + Msg::webAPIAccessToken());
    const int spacing = DpiInfo(this).dipToLogicalY(SpacingInDip);
    auto *layout = new QVBoxLayout(this);
    // Only the name is escaped, and the bold tags are put around it afterwards; escaping the
    // joined text would show the tags as letters.
    layout->addWidget(wrappedLabel(Msg::tokenShownBelow().arg(QStringLiteral("<b>")
                                                              + user.displayNameWithUserName().toHtmlEscaped()
                                                              + QStringLiteral("</b>"))
                                       + QLatin1Char(':'),
                                   this));
    layout->addSpacing(spacing);
    layout->addWidget(m_tokenField);
    layout->addSpacing(spacing);
    layout->addWidget(wrappedLabel((Msg::treatTokenAsSecret() + QLatin1Char('.')).toHtmlEscaped(), this));
    layout->addStretch();
}

} // namespace user_actions_impl
