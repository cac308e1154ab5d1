/*
 * Edits the SOCKS5 proxy of one profile: a check box that switches it on, and four fields that can
 * be used only while the box is checked. load() shows a section in the controls,
 * toNetworkProxyConfig() builds a section from them, and save() stores that result in the profile.
 * Reading the controls is kept apart from storing them, so the section can be had without writing
 * anything.
 */
#include "impl/NetworkProxyOptionsPage.h"

#include "impl/Msg.h"
#include "impl/PageLayouts.h"
#include "impl/PortText.h"
#include "impl/Resources.h"

#include "PasswordField.h"
#include "config_sections/NetworkProxyConfig.h"
#include "dpi/DpiInfo.h"
#include "input_validators/PortNumberInputValidator.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MGroupBox.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/text_field/MTextField.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace options_dialog_impl {

NetworkProxyOptionsPage::NetworkProxyOptionsPage(OptionsWidget *optionsWidget)
    : OptionsPage(optionsWidget)
{
    setIcon(Resources::global().networkProxyIcon);
    setTitle(Msg::proxy_settings());
    // Leaving the page must not store half-typed credentials; the edits wait for an explicit Apply
    // or OK.
    setAutoSavePolicy(AutoSaveNever);
    buildNowOrWhenShown();
}

void NetworkProxyOptionsPage::buildControls()
{
    createControls();
    layoutControls();
    connectControls();
    // Brings the four fields in line with the check box before any load, so they do not start out
    // enabled beside an unchecked box.
    adjustControls();
}

void NetworkProxyOptionsPage::createControls()
{
    m_socks5Box = new MCheckBox(MCheckBox::CheckBox, Msg::use_socks5_proxy_server(), this);
    m_hostField = new MTextField(this);
    m_hostField->setLabelText(Msg::proxy_host());
    m_portField = new MTextField(this);
    m_portField->setLabelText(Msg::proxy_port());
    m_portField->setInputValidator(new PortNumberInputValidator(nullptr));
    m_userField = new MTextField(this);
    m_userField->setLabelText(Msg::username());
    m_passwordField = new PasswordField(this);
    m_passwordField->setLabelText(Msg::password());
    // The password gets no validator, in keeping with save(), which passes it on with its blanks.
    m_passwordField->setInputValidator(nullptr);
    m_helpButton = new InfoButton(Msg::proxy_help(), this);
}

void NetworkProxyOptionsPage::layoutControls()
{
    const int maxGroupWidth = DpiInfo(this).dipToLogicalX(MaxTextFieldGroupWidthInDip);
    QVBoxLayout *page = createPageLayout(this, 20);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_socks5Box);
    // The stretch pushes the help button to the far edge; its top alignment keeps it level with
    // the first line of the check box.
    row->addStretch();
    row->addWidget(m_helpButton, 0, Qt::AlignTop);
    page->addLayout(row);
    // Captures by reference, which holds because the lambda runs only within this method, while
    // page and maxGroupWidth exist.
    const auto addGroup = [&](const QString &title, QWidget *first, QWidget *second) {
        auto *group = new MGroupBox(title, this);
        group->setMaximumWidth(maxGroupWidth);
        QVBoxLayout *layout = createGroupLayout(group);
        layout->addWidget(first);
        layout->addWidget(second);
        page->addWidget(group);
    };
    addGroup(Msg::proxy_address(), m_hostField, m_portField);
    addGroup(Msg::proxy_user_authentication(), m_userField, m_passwordField);
    page->addStretch(0);
}

void NetworkProxyOptionsPage::connectControls()
{
    watchForChange({m_socks5Box, m_hostField, m_portField, m_userField, m_passwordField});
}

void NetworkProxyOptionsPage::adjustControls()
{
    const bool enabled = m_socks5Box->isChecked();
    // The casts give the braced list a single element type; with mixed pointer types it could not
    // be deduced.
    for (QWidget *field : {static_cast<QWidget *>(m_hostField), static_cast<QWidget *>(m_portField),
                           static_cast<QWidget *>(m_userField), static_cast<QWidget *>(m_passwordField)})
        field->setEnabled(enabled);
}

void NetworkProxyOptionsPage::load(bool fromDefaults)
{
    if (!fromDefaults && !profile())
        return;
    const NetworkProxyConfig &config =
        fromDefaults ? NetworkProxyConfig::getDefault() : NetworkProxyConfig::getFrom(profile());
    m_socks5Box->setChecked(config.isProxyEnabled());
    m_hostField->setText(config.proxyServerHost());
    // Port 0 is shown as "0", which portFromText() reads back as 0, so an unset port survives a
    // load and a save.
    m_portField->setText(QString::number(config.proxyServerPort()));
    m_userField->setText(config.proxyUserName());
    m_passwordField->setText(config.proxyUserPassword());
}

NetworkProxyConfig NetworkProxyOptionsPage::toNetworkProxyConfig() const
{
    // Starts from a new section, not from the stored one: a setting without a setter call here
    // would be saved with its initial value.
    NetworkProxyConfig config;
    config.setProxyEnabled(m_socks5Box->isChecked());
    config.setProxyServerHost(m_hostField->text().trimmed());
    config.setProxyServerPort(portFromText(m_portField->text()));
    // Only the host and port ignore outer blanks. " bob " stays " bob " here, as blanks may belong
    // to the credentials.
    config.setProxyUserName(m_userField->text());
    config.setProxyUserPassword(m_passwordField->text());
    return config;
}

void NetworkProxyOptionsPage::save()
{
    // The fields are read even while disabled, so switching the proxy off does not lose its
    // address or credentials.
    if (Profile *owner = profile())
        toNetworkProxyConfig().saveTo(owner);
}

} // namespace options_dialog_impl
