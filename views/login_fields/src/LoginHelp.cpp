/*
 * Builds the help text as HTML: the sentences are escaped, while the link text is inserted as it
 * is.
 */
#include "LoginHelp.h"

#include "impl/Msg.h"

const char *const LoginHelp::LoginHelpUrl = "https://ombrix.org/help/logging-in";

QString LoginHelp::infoText(const QString &sentences)
{
    return sentences.toHtmlEscaped() + QStringLiteral(" <a href=\"") + QString::fromLatin1(LoginHelpUrl)
        + QStringLiteral("\">") + login_fields_impl::Msg::learn_more() + QStringLiteral("</a>");
}
