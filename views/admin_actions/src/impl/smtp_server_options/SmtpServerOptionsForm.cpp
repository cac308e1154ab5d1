/*
 * Edits one SMTP options record through a set of fields, two exclusive protocol buttons and a
 * check box for unencrypted connections. loadFrom writes a record into the controls and saveTo
 * builds a new record from them. Changes in the controls are gathered by one
 * UiControlChangeWatcher and leave the form as a single changed signal. The unencrypted check box
 * is enabled only for SMTP, but its value is saved for both protocols.
 */
#include "impl/smtp_server_options/SmtpServerOptionsForm.h"

#include "impl/Msg.h"
#include "impl/smtp_server_options/IsUnencryptedSmtpConnectionAllowedCheckBox.h"
#include "impl/smtp_server_options/SenderDisplayNameField.h"
#include "impl/smtp_server_options/SenderEmailAddressField.h"
#include "impl/smtp_server_options/SmtpServerHostField.h"
#include "impl/smtp_server_options/SmtpServerPortField.h"
#include "impl/smtp_server_options/SmtpUserNameField.h"

#include "PasswordField.h"
#include "dpi/DpiInfo.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MCheckBoxesGroup.h"
#include "widgets/label/MLabel.h"
#include "widgets/layout/MWidgetLayoutItem.h"
#include "widgets/unsaved_changes/UiControlChangeWatcher.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace admin_actions_impl {

namespace {

constexpr int MarginInDip = 20;
constexpr int ProtocolIndentInDip = 10;
constexpr int ProtocolSpacingInDip = 20;
constexpr int UnencryptedIndentInDip = 20;
constexpr int GapInDip = 5;

} // namespace

// Neither protocol button is checked here, so loadFrom has to run before the form shows a choice.
// The initial connection states are likewise set there.
SmtpServerOptionsForm::SmtpServerOptionsForm(QWidget *parent)
    : QWidget(parent)
    , m_smtpButton(new MCheckBox(MCheckBox::RadioButton, QStringLiteral("SMTP"), this))
    , m_smtpsButton(new MCheckBox(MCheckBox::RadioButton, QStringLiteral("SMTPS"), this))
    , m_unencryptedCheckBox(new IsUnencryptedSmtpConnectionAllowedCheckBox(this))
    , m_hostField(new SmtpServerHostField(this))
    , m_portField(new SmtpServerPortField(this))
    , m_userNameField(new SmtpUserNameField(this))
    , m_passwordField(new PasswordField(PasswordInputValidator::ExistingPassword, this))
    , m_senderEmailField(new SenderEmailAddressField(this))
    , m_senderNameField(new SenderDisplayNameField(this))
{
    m_smtpButton->setObjectName(QStringLiteral("smtpButton"));
    m_smtpsButton->setObjectName(QStringLiteral("smtpsButton"));
    m_passwordField->setObjectName(QStringLiteral("passwordField"));
    m_passwordField->setLabelText(Msg::password());
    // The controls already exist at this point, because both methods use the member pointers.
    layoutControls();
    connectControls();
}

void SmtpServerOptionsForm::layoutControls()
{
    const DpiInfo dpi(this);
    // A fixed horizontal policy keeps the two buttons at their natural width; the stretch at the
    // end of the row takes the remaining space.
    m_smtpButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_smtpsButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(MarginInDip));
    layout->addWidget(new MLabel(Msg::protocol(), this));
    auto *protocolRow = new QHBoxLayout;
    protocolRow->setAlignment(Qt::AlignLeft);
    protocolRow->setContentsMargins(dpi.dipToLogicalX(ProtocolIndentInDip), 0, 0, 0);
    protocolRow->setSpacing(dpi.dipToLogicalX(ProtocolSpacingInDip));
    protocolRow->addWidget(m_smtpButton);
    protocolRow->addWidget(m_smtpsButton);
    protocolRow->addStretch();
    layout->addLayout(protocolRow);
    layout->addItem(new MWidgetLayoutItem(m_unencryptedCheckBox,
                                          QMargins(dpi.dipToLogicalX(UnencryptedIndentInDip), 0, 0, 0), QPoint(), {}));
    layout->addSpacing(dpi.dipToLogicalY(GapInDip));
    // The element type is spelled out because the fields have different classes and a braced list
    // could not deduce a common one. The order here is the order on screen.
    for (QWidget *field : std::initializer_list<QWidget *>{m_hostField, m_portField, m_userNameField, m_passwordField,
                                                          m_senderEmailField, m_senderNameField})
        layout->addWidget(field);
}

void SmtpServerOptionsForm::connectControls()
{
    // The group makes the buttons exclude each other, so checking one in loadFrom is enough to
    // uncheck the other.
    auto *group = new MCheckBoxesGroup({m_smtpButton, m_smtpsButton}, this);
    group->setExclusive(true);
    auto *watcher = new UiControlChangeWatcher(this);
    // The text fields are watched directly, while the buttons and the check box are connected to
    // the watcher's changed signal below. A new control has to join one of these ways, or its
    // edits would not reach the changed signal.
    watcher->watch({m_hostField, m_portField, m_userNameField, m_passwordField, m_senderEmailField, m_senderNameField});
    // SMTPS is encrypted from the start, so permission for an unencrypted connection matters only
    // with SMTP.
    connect(m_smtpButton, &MCheckBox::toggled, m_unencryptedCheckBox, &QWidget::setEnabled);
    connect(group, &MCheckBoxesGroup::checkBoxToggled, watcher, &UiControlChangeWatcher::changed);
    connect(m_unencryptedCheckBox, &IsUnencryptedSmtpConnectionAllowedCheckBox::toggled, watcher,
            &UiControlChangeWatcher::changed);
    connect(watcher, &UiControlChangeWatcher::changed, this, &SmtpServerOptionsForm::changed);
}

// Signals are not blocked, so changed may be emitted while the controls are filled. A caller that
// tracks edits has to reset its state after this call, as SmtpServerOptionsDialog::loadFromCurrent
// does.
void SmtpServerOptionsForm::loadFrom(const SmtpServerOptions &options)
{
    m_hostField->setText(options.smtpServerHost());
    m_portField->setText(QString::number(options.smtpServerPort()));
    m_userNameField->setText(options.userName());
    m_passwordField->setText(options.password());
    m_senderEmailField->setText(options.senderEmail());
    m_senderNameField->setText(options.senderDisplayName());
    (options.useSmtpsProtocol() ? m_smtpsButton : m_smtpButton)->setChecked(true);
    m_unencryptedCheckBox->setChecked(options.isUnencryptedSmtpConnectionAllowed());
    // The toggled connection is not enough: if SMTPS is loaded into a new form, the SMTP button
    // was unchecked before and stays so, no signal is sent, and the check box would remain
    // enabled.
    m_unencryptedCheckBox->setEnabled(m_smtpButton->isChecked());
}

// Replaces the whole record without reading its former content. The check box for unencrypted
// connections counts even when disabled, so switching to SMTPS does not lose that choice.
void SmtpServerOptionsForm::saveTo(SmtpServerOptions &options) const
{
    // A port that is no number or above 65535 becomes 0, which the server refuses.
    bool ok = false;
    // " 587 " gives 587. "70000" is a valid uint and leaves ok true, so the range is tested
    // separately; a bare cast to quint16 would wrap it to 4464.
    const uint port = m_portField->text().trimmed().toUInt(&ok);
    // A password is taken as typed: its spaces may be part of it.
    options = SmtpServerOptions(m_hostField->text().trimmed(), ok && port <= 65535 ? quint16(port) : quint16(0),
                                m_userNameField->text().trimmed(), m_passwordField->text(),
                                m_senderEmailField->text().trimmed(), m_senderNameField->text().trimmed(),
                                m_smtpsButton->isChecked(), m_unencryptedCheckBox->isChecked());
}

} // namespace admin_actions_impl
