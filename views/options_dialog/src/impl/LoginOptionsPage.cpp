/*
 * Edits the login section of a profile: server address, user credentials and automatic login.
 * load() fills the fields from the profile or from the defaults, and toLoginConfig() turns the
 * fields back into a section, which save() stores in the profile. Without a profile, stored values
 * are neither loaded nor saved.
 */
#include "impl/LoginOptionsPage.h"

#include "impl/Msg.h"
#include "impl/PageLayouts.h"
#include "impl/PortText.h"

#include "OmbrixServerHostField.h"
#include "OmbrixServerPortField.h"
#include "OmbrixUserNameField.h"
#include "PasswordField.h"
#include "config_sections/LoginConfig.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "internationalization/TrCommon.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MGroupBox.h"

#include <QVBoxLayout>

namespace options_dialog_impl {

LoginOptionsPage::LoginOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setIcon(Glyphs::key());
    setTitle(TrCommon::login());
    // Set before the controls are built, so the policy already holds when the first change is
    // reported.
    setAutoSavePolicy(AutoSaveNever);
    buildNowOrWhenShown();
}

void LoginOptionsPage::buildControls()
{
    m_hostField = new OmbrixServerHostField(this);
    m_portField = new OmbrixServerPortField(this);
    m_userNameField = new OmbrixUserNameField(this);
    m_passwordField = new PasswordField(this);
    m_autoLoginBox = new MCheckBox(Msg::automatic_login(), this);
    layoutControls();
    connectControls();
}

void LoginOptionsPage::layoutControls()
{
    const int maxGroupWidth = DpiInfo(this).dipToLogicalX(MaxTextFieldGroupWidthInDip);
    QVBoxLayout *page = createPageLayout(this, 20);
    // Wraps the given controls in a titled group and appends it to the page, so the order of the
    // calls below is the order on screen. The width limit keeps the groups from growing with a
    // wide dialog.
    const auto addGroup = [&](const QString &title, const QList<QWidget *> &controls) {
        auto *group = new MGroupBox(title, this);
        group->setMaximumWidth(maxGroupWidth);
        QVBoxLayout *layout = createGroupLayout(group);
        for (QWidget *control : controls)
            layout->addWidget(control);
        page->addWidget(group);
    };
    addGroup(Msg::ombrix_server_address(), {m_hostField, m_portField});
    addGroup(Msg::user_authentication(), {m_userNameField, m_passwordField});
    addGroup(Msg::other_options(), {m_autoLoginBox});
    page->addStretch(0);
}

void LoginOptionsPage::connectControls()
{
    watchForChange({m_hostField, m_portField, m_userNameField, m_passwordField, m_autoLoginBox});
}

void LoginOptionsPage::load(bool fromDefaults)
{
    // Defaults need no profile, so they can be shown without one. Otherwise the fields are left as
    // they are.
    if (!fromDefaults && !profile())
        return;
    const LoginConfig &config = fromDefaults ? LoginConfig::getDefault() : LoginConfig::getFrom(profile());
    m_hostField->setText(config.ombrixServerHost());
    m_portField->setText(QString::number(config.ombrixServerPort()));
    m_userNameField->setText(config.userName());
    m_passwordField->setText(config.password());
    m_autoLoginBox->setChecked(config.isAutoLoginEnabled());
}

// Needs a profile, which save() checks for before calling. It starts from the stored section, so
// values without a field here are carried over.
LoginConfig LoginOptionsPage::toLoginConfig() const
{
    LoginConfig config = LoginConfig::getFrom(profile());
    // Spaces around the host, as left by pasting, are dropped. The user name and password are
    // taken exactly as typed, since a space may belong to them.
    config.setOmbrixServerHost(m_hostField->text().trimmed());
    // Reverses the number-to-text step in load(), where a port of 8080 becomes the text "8080".
    config.setOmbrixServerPort(portFromText(m_portField->text()));
    config.setUserName(m_userNameField->text());
    config.setPassword(m_passwordField->text());
    config.setAutoLoginEnabled(m_autoLoginBox->isChecked());
    return config;
}

void LoginOptionsPage::save()
{
    if (Profile *owner = profile())
        toLoginConfig().saveTo(owner);
}

} // namespace options_dialog_impl
