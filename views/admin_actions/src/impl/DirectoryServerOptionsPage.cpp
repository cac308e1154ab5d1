/*
 * Builds the input controls for a directory server's host, account and sync settings and
 * translates between them and DirectoryServerOptions. The constructor creates and lays out the
 * controls, then connects them: a watcher turns edits into changed, while the two check boxes that
 * govern other controls also call adjustControls. loadFrom converts stored values to what the
 * controls show, and saveTo converts them back. The password is handled apart, with a check box
 * that decides whether the typed text is passed on at all.
 */
#include "impl/DirectoryServerOptionsPage.h"

#include "impl/Msg.h"

#include "dpi/DpiInfo.h"
#include "input_validators/HostNameInputValidator.h"
#include "input_validators/PortNumberInputValidator.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/mspin_box/MSpinBox.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/unsaved_changes/UiControlChangeWatcher.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QVBoxLayout>

namespace admin_actions_impl {

namespace {

// Lengths in device-independent pixels; DpiInfo converts them before they reach a layout.
constexpr int AccountBlockTopInDip = 10;
constexpr int AccountBlockBottomInDip = 14;
constexpr int PasswordBlockSpacingInDip = 2;
constexpr int PasswordRowSpacingInDip = 4;
constexpr int MinutesIndentInDip = 20;

// An empty label or info text is not set at all. The password field relies on this, as the check
// box above it serves as its label.
MTextField *textField(const QString &label, const QString &info, const char *name, QWidget *parent)
{
    auto *field = new MTextField(parent);
    field->setObjectName(QString::fromLatin1(name));
    if (!label.isEmpty())
        field->setLabelText(label);
    if (!info.isEmpty())
        field->setInfoText(info);
    return field;
}

} // namespace

DirectoryServerOptionsPage::DirectoryServerOptionsPage(QWidget *parent)
    : QWidget(parent)
    , m_hostField(textField(Msg::directoryServerHost(), QString(), "hostField", this))
    , m_portField(textField(Msg::directoryServerPort(), QString(), "portField", this))
    , m_sslCheckBox(new MCheckBox(MCheckBox::CheckBox, Msg::useSslForDirectoryServer(), this))
    , m_adminDnField(textField(Msg::serviceAccountDn(), Msg::serviceAccountDnInfo(), "adminDnField", this))
    , m_changePasswordCheckBox(new MCheckBox(MCheckBox::CheckBox, Msg::changeServiceAccountPassword(), this))
    , m_passwordInfoButton(new InfoButton(Msg::serviceAccountPasswordInfo(), this))
    , m_passwordField(textField(QString(), QString(), "passwordField", this))
    , m_baseDnField(textField(Msg::baseDnForUserAuth(), Msg::baseDnForUserAuthInfo(), "baseDnField", this))
    , m_attributeField(textField(Msg::attrNameForUserAuth(), Msg::attrNameForUserAuthInfo(), "attributeField", this))
    , m_syncCheckBox(new MCheckBox(MCheckBox::CheckBox, Msg::synchronizeUsersEvery(), this))
    , m_minutesSpinBox(new MSpinBox(this))
{
    m_hostField->setInputValidator(new HostNameInputValidator());
    m_portField->setInputValidator(new PortNumberInputValidator());
    m_sslCheckBox->setObjectName(QStringLiteral("sslCheckBox"));
    m_changePasswordCheckBox->setObjectName(QStringLiteral("changePasswordCheckBox"));
    m_passwordField->setEchoMode(QLineEdit::Password);
    m_syncCheckBox->setObjectName(QStringLiteral("syncCheckBox"));
    m_minutesSpinBox->setObjectName(QStringLiteral("minutesSpinBox"));
    // The same bounds as the clamp in loadFrom, so a loaded interval fits the box.
    m_minutesSpinBox->setRange(1, MaxSyncIntervalInMinutes);
    m_minutesSpinBox->setSingleStep(1);

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_hostField);
    layout->addWidget(m_portField);
    layout->addWidget(m_sslCheckBox);
    layout->addStretch();
    auto *account = new QVBoxLayout;
    account->setContentsMargins(0, dpi.dipToLogicalY(AccountBlockTopInDip), 0, dpi.dipToLogicalY(AccountBlockBottomInDip));
    account->addWidget(m_adminDnField);
    auto *passwordBlock = new QVBoxLayout;
    passwordBlock->setContentsMargins(0, 0, 0, 0);
    passwordBlock->setSpacing(dpi.dipToLogicalY(PasswordBlockSpacingInDip));
    auto *passwordRow = new QHBoxLayout;
    passwordRow->setSpacing(dpi.dipToLogicalX(PasswordRowSpacingInDip));
    passwordRow->addWidget(m_changePasswordCheckBox, 1, Qt::AlignBottom);
    passwordRow->addWidget(m_passwordInfoButton, 1, Qt::AlignBottom);
    passwordBlock->addLayout(passwordRow);
    passwordBlock->addWidget(m_passwordField);
    account->addLayout(passwordBlock);
    account->addWidget(m_baseDnField);
    account->addWidget(m_attributeField);
    layout->addLayout(account);
    layout->addStretch();
    auto *sync = new QVBoxLayout;
    sync->setContentsMargins(0, 0, 0, 0);
    sync->addWidget(m_syncCheckBox);
    auto *minutesRow = new QHBoxLayout;
    minutesRow->setContentsMargins(0, 0, 0, 0);
    minutesRow->addSpacing(dpi.dipToLogicalX(MinutesIndentInDip));
    minutesRow->addWidget(m_minutesSpinBox);
    minutesRow->addWidget(new MLabel(Msg::minutes(), this));
    minutesRow->addStretch();
    sync->addLayout(minutesRow);
    layout->addLayout(sync);
    layout->addStretch();

    auto *watcher = new UiControlChangeWatcher(this);
    // The info button is left out, since it holds no value to save. A control added to the page
    // has to be listed here, or edits to it will not raise changed.
    watcher->watch({m_hostField, m_portField, m_sslCheckBox, m_adminDnField, m_changePasswordCheckBox, m_passwordField,
                    m_baseDnField, m_attributeField, m_syncCheckBox, m_minutesSpinBox});
    connect(watcher, &UiControlChangeWatcher::changed, this, &DirectoryServerOptionsPage::changed);
    connect(m_changePasswordCheckBox, &MCheckBox::toggled, this, [this] { adjustControls(); });
    connect(m_syncCheckBox, &MCheckBox::toggled, this, [this] { adjustControls(); });
    // toggled tells only of later changes, so the first enabled states are set here.
    adjustControls();
}

// Password entry follows the change-password box and the interval follows the sync box; disabling
// a control leaves its value in place.
void DirectoryServerOptionsPage::adjustControls()
{
    const bool changePassword = m_changePasswordCheckBox->isChecked();
    m_passwordField->setEnabled(changePassword);
    m_passwordInfoButton->setEnabled(changePassword);
    m_minutesSpinBox->setEnabled(m_syncCheckBox->isChecked());
}

void DirectoryServerOptionsPage::loadFrom(const DirectoryServerOptions &options)
{
    m_hostField->setText(options.hostPort().host());
    m_portField->setText(QString::number(options.hostPort().port()));
    m_sslCheckBox->setChecked(options.isSslEnabled());
    m_adminDnField->setText(options.adminDn());
    m_passwordField->setText(options.adminPassword());
    // Ticked only when the options bring a password along; otherwise the field is disabled and
    // saveTo reports no change of password.
    m_changePasswordCheckBox->setChecked(!options.adminPassword().isEmpty());
    m_baseDnField->setText(options.baseDnForUserAuth());
    m_attributeField->setText(options.attrNameForUserAuth());
    m_syncCheckBox->setChecked(options.isUserSyncEnabled());
    // Whole minutes, rounded down and kept within the range of the box: 150000 ms gives 2, while
    // 30000 ms gives 0 and is raised to 1. The clamp comes before the cast to int, so a very large
    // interval ends at 525600 instead of being cut to fit.
    m_minutesSpinBox->setValue(int(std::clamp<qint64>(options.userSyncIntervalInMillis() / MillisPerMinute, 1,
                                                  MaxSyncIntervalInMinutes)));
    adjustControls();
}

// Rebuilds *options as a whole, so the caller has to set the enable flag and the field mapping in
// it beforehand; these two are copied over. The interval is stored even when synchronisation is
// off.
void DirectoryServerOptionsPage::saveTo(DirectoryServerOptions *options, bool *changeAdminPassword)
{
    // Text that is no number, or a number above 65535, is stored as port 0: " 636 " gives 636,
    // while "70000" and an empty field give 0.
    bool ok = false;
    const uint port = m_portField->text().trimmed().toUInt(&ok);
    // A password is taken as typed; only a new, non-empty one replaces the stored one.
    const QString password = m_changePasswordCheckBox->isChecked() ? m_passwordField->text() : QString();
    *changeAdminPassword = !password.isEmpty();
    *options = DirectoryServerOptions(options->isDirectoryServerEnabled(),
                                      HostPort(m_hostField->text().trimmed(), ok && port <= 65535 ? quint16(port) : 0),
                                      m_sslCheckBox->isChecked(), m_adminDnField->text().trimmed(), password,
                                      m_baseDnField->text().trimmed(), m_attributeField->text().trimmed(),
                                      m_syncCheckBox->isChecked(), m_minutesSpinBox->value() * MillisPerMinute,
                                      options->fieldMapping());
}

void DirectoryServerOptionsPage::clearPasswords()
{
    m_passwordField->setText(QString());
    // With the box off, saveTo passes an empty password and sets its flag to false.
    m_changePasswordCheckBox->setChecked(false);
}

} // namespace admin_actions_impl
