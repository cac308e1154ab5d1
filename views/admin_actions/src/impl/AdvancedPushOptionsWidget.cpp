/*
 * Edits the Android half of the server's push options: one check box decides whether the seven
 * text fields below it are editable. The constructor builds the fields in a loop over a label
 * table, so a field is known only by its position, and the enum, the table and the value list in
 * loadFrom must keep one order. Edits are reported through a single changed signal, fed by one
 * watcher.
 */
#include "impl/AdvancedPushOptionsWidget.h"

#include "widgets/check/MCheckBox.h"
#include "widgets/text_field/MTextField.h"
#include "widgets/unsaved_changes/UiControlChangeWatcher.h"

#include <QVBoxLayout>

namespace admin_actions_impl {

namespace {

// Positions in Labels and m_fields at once, from ProjectId at 0 to TokenUri at 6. A new entry
// needs its label, and its value in loadFrom, at the same position.
enum Field { ProjectId, ApplicationId, ApiKey, PrivateKeyId, PrivateKey, ClientEmail, TokenUri };

// The key paths under which the values stand in the project's configuration files.
constexpr const char *Labels[] = {
    "project_id",     "client.client_info.mobilesdk_app_id",         "client.api_key.current_key",
    "private_key_id", "private_key (leave blank to keep current)", "client_email",
    "token_uri",
};

} // namespace

AdvancedPushOptionsWidget::AdvancedPushOptionsWidget(QWidget *parent)
    : QWidget(parent)
    , m_customCheckBox(new MCheckBox(MCheckBox::CheckBox, QStringLiteral("Use Custom Push Options for Android"), this))
{
    m_customCheckBox->setObjectName(QStringLiteral("customCheckBox"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_customCheckBox);
    auto *watcher = new UiControlChangeWatcher(this);
    watcher->watch(m_customCheckBox);
    for (const char *label : Labels) {
        auto *field = new MTextField(this);
        field->setLabelText(QString::fromLatin1(label));
        layout->addWidget(field);
        watcher->watch(field);
        m_fields.append(field);
    }
    // PrivateKey is 4, the fifth field added, so this has to follow the loop.
    m_fields.at(PrivateKey)->setEchoMode(QLineEdit::Password);
    layout->addStretch();
    connect(watcher, &UiControlChangeWatcher::changed, this, &AdvancedPushOptionsWidget::changed);
    connect(m_customCheckBox, &MCheckBox::toggled, this, &AdvancedPushOptionsWidget::adjustControls);
    adjustControls();
}

void AdvancedPushOptionsWidget::adjustControls()
{
    // A disabled field keeps its text, which saveTo still reads.
    for (MTextField *field : std::as_const(m_fields))
        field->setEnabled(m_customCheckBox->isChecked());
}

void AdvancedPushOptionsWidget::loadFrom(const ServerPushNotificationOptions &options)
{
    const CustomPushOptionsForAndroid &android = options.customPushOptionsForAndroid();
    m_customCheckBox->setChecked(options.isUseCustomPushOptionsForAndroid());
    const QString values[] = {android.projectId(),  android.applicationId(), android.apiKey(), android.privateKeyId(),
                              android.privateKey(), android.clientEmail(),   android.tokenUri()};
    // Both sides have seven entries; a label added without a value would make this read past the
    // end of the array.
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields.at(i)->setText(values[i]);
    adjustControls();
}

// Needs the current options in *options on entry: the enable flags of both platforms and the
// custom iOS settings are copied from there into the new record.
void AdvancedPushOptionsWidget::saveTo(ServerPushNotificationOptions *options)
{
    const auto text = [this](Field field) { return m_fields.at(field)->text(); };
    const CustomPushOptionsForAndroid android(text(ProjectId), text(ApplicationId), text(ApiKey), text(PrivateKeyId),
                                              text(PrivateKey), text(ClientEmail), text(TokenUri));
    *options = ServerPushNotificationOptions(options->isPushNotificationsEnabledForAndroid(),
                                             options->isPushNotificationsEnabledForIOS(), m_customCheckBox->isChecked(),
                                             options->isUseCustomPushOptionsForIOS(), android,
                                             options->customPushOptionsForIOS());
}

} // namespace admin_actions_impl
