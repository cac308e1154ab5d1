#pragma once

#include <QString>

// The help texts of the login fields: rich text that ends in a "Learn more" link to the
// help page on logging in.
class LoginHelp
{
public:
    static const char *const LoginHelpUrl;

    LoginHelp() = delete;

    // The sentences (plain text), a space and the link.
    static QString infoText(const QString &sentences);
};
