/*
 * Shows the login link that results from a password reset. The constructor builds the labels and
 * an empty link field, then calls setResponse, which is also the entry point for later resets, so
 * the link is composed in one place. The link joins the server address from the profile's login
 * settings with the user's name and the temporary password.
 */
#include "impl/force_change_its_password/ForceUserToChangeItsPasswordResponseBox.h"

#include "impl/Msg.h"
#include "impl/SecretTextField.h"
#include "impl/UserActionsUtil.h"

#include "LoginUrlCommand.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "config_sections/LoginConfig.h"
#include "dpi/DpiInfo.h"
#include "user/update/ForceUserToChangeItsPasswordResponse.h"

#include <QLabel>
#include <QLineEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace user_actions_impl {

namespace {

constexpr int WidthInDip = 400;
constexpr int HeightInDip = 128;

// The label renders rich text, so callers must escape names before putting them into the text.
QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    return label;
}

} // namespace

ForceUserToChangeItsPasswordResponseBox::ForceUserToChangeItsPasswordResponseBox(
    const client_server_protocol::ForceUserToChangeItsPasswordResponse &response, qint64 userId,
    ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_viewContext(viewContext)
{
    const User user = findUser(viewContext, userId);
    setWindowTitle(user.displayNameWithUserName().toHtmlEscaped() + QStringLiteral(" - ") + Msg::userPasswordReset());
    const QString boldName =
        QStringLiteral("<b>") + user.displayNameWithUserName().toHtmlEscaped() + QStringLiteral("</b>");
    // Starts empty; setResponse at the end of the constructor fills it.
    m_linkField = new SecretTextField(QString(), this);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(wrappedLabel(Msg::temporaryLoginLink().arg(boldName) + QLatin1Char(':'), this));
    layout->addStretch();
    layout->addWidget(m_linkField);
    layout->addStretch();
    layout->addWidget(wrappedLabel(Msg::treatLinkAsSecret().arg(boldName), this));
    layout->addStretch();
    // Must follow the creation of m_linkField, which setResponse writes to without a check.
    setResponse(response);
}

// Static and free of widget state, so a link can be composed from its four values alone.
QString ForceUserToChangeItsPasswordResponseBox::loginLink(const QString &host, quint16 port, const QString &userName,
                                                           const QString &temporaryPassword)
{
    const LoginUrlCommand command(UserLoginSettings(HostPort(host, port), userName, temporaryPassword),
                                  ProxySettings(), QString(), -1, -1, IntercomSettings());
    // Without a web redirect host the link is the client's own command address.
    const QString web = command.toUrl(true).toString(QUrl::PrettyDecoded);
    // An empty web address selects the fallback, so a link is built from the same command in both
    // cases.
    return web.isEmpty() ? command.toUrl(false).toString(QUrl::PrettyDecoded) : web;
}

void ForceUserToChangeItsPasswordResponseBox::setResponse(
    const client_server_protocol::ForceUserToChangeItsPasswordResponse &response)
{
    const LoginConfig &login = LoginConfig::getFrom(m_viewContext->profile());
    // The user name is read from the model each time, so a reset that follows a rename puts the
    // new name into the link.
    const QString link = loginLink(login.ombrixServerHost(), login.ombrixServerPort(),
                                   findUser(m_viewContext, m_userId).userName(), response.newTemporaryPassword());
    m_linkField->lineEdit()->setText(link);
    // A long link would otherwise be scrolled to its end, where setText leaves the cursor; this
    // shows its beginning.
    m_linkField->lineEdit()->setCursorPosition(0);
}

QSize ForceUserToChangeItsPasswordResponseBox::sizeHint() const
{
    // 400 by 128 are device-independent units, converted for the screen this widget is on.
    return DpiInfo(this).dipToLogical(QSize(WidthInDip, HeightInDip));
}

} // namespace user_actions_impl
