#pragma once

#include <QWidget>

class Profile;

// Registers a new account on a server that allows it, without logging in: server,
// user name, e-mail verification when the server asks for it, password. At the end the
// profile's login settings hold the new account. It has no window of its own and ends
// by deleting itself.
class UserSelfRegistrationWizard : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // Builds the wizard as the parent's child; its first page may already be asking the
    // server when this returns.
    static UserSelfRegistrationWizard *createImpl(Profile *profile, QWidget *parent);
};
