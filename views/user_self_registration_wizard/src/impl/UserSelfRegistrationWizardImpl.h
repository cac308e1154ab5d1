#pragma once

#include "UserSelfRegistrationWizard.h"
#include "impl/WizardPage.h"
#include "misc/HostPort.h"
#include "misc/ProxySettings.h"
#include "widgets/misc/CurrentPageHolder.h"

#include <QString>

class Profile;

namespace user_self_registration_wizard_impl {

// The wizard and its state; the pages read and write the state directly. Each move
// builds a new page from the state.
class UserSelfRegistrationWizardImpl : public UserSelfRegistrationWizard
{
    Q_OBJECT

public:
    UserSelfRegistrationWizardImpl(Profile *profile, QWidget *parent);

    // The previous page is hidden at once and deleted on the next turn.
    void setCurrentPage(WizardPage *page);
    WizardPage *currentPage() const { return m_currentPageHolder.currentPage(); }
    // The profile's proxy as stored now; null when the proxy is off.
    ProxySettings proxySettings() const;

    QSize sizeHint() const override;

    Profile *const m_profile;
    CurrentPageHolder<WizardPage> m_currentPageHolder;
    HostPort m_serverHostPort;
    // Trimmed, in lower case.
    QString m_userName;
    QString m_password;
    QString m_emailAddress;
    // Trimmed.
    QString m_verificationCode;
};

} // namespace user_self_registration_wizard_impl
