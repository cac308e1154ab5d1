/*
 * Two check boxes and an explanation with a link, converted to and from an options value. A toggle
 * of either box runs onChanged, which first brings the dependent controls into line and then emits
 * changed. The form never talks to the server: its owner loads it, reads it back, and reacts to
 * its two signals.
 */
#include "impl/UserSelfRegistrationOptionsForm.h"

#include "impl/Msg.h"

#include "palette/MPalette.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/info_button/InfoButton.h"
#include "widgets/layout/FormLayout.h"

#include <QHBoxLayout>
#include <QLabel>

namespace admin_actions_impl {

// Serves both as the link's target in the explanation and as the value compared on a click, so the
// two cannot drift apart. The extern declaration in the header gives this const external linkage.
const QString SmtpOptionsLink = QStringLiteral("ombrix://server-smtp-config-form");

UserSelfRegistrationOptionsForm::UserSelfRegistrationOptionsForm(QWidget *parent)
    : QWidget(parent)
    , m_enableCheckBox(new MCheckBox(MCheckBox::CheckBox, Msg::enableUserSelfRegistration(), this))
    , m_infoButton(new InfoButton(infoButtonText(), this))
    , m_confirmationCheckBox(new MCheckBox(MCheckBox::CheckBox, Msg::confirmUserEmailAddress(), this))
    , m_explanationLabel(new QLabel(emailVerificationExplanationText(), this))
{
    m_enableCheckBox->setObjectName(QStringLiteral("enableCheckBox"));
    m_confirmationCheckBox->setObjectName(QStringLiteral("confirmationCheckBox"));
    m_explanationLabel->setObjectName(QStringLiteral("explanationLabel"));
    m_explanationLabel->setWordWrap(true);
    m_explanationLabel->setTextFormat(Qt::RichText);
    m_explanationLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse);

    auto *layout = new FormLayout(this);
    auto *enableRow = new QHBoxLayout;
    enableRow->setContentsMargins(0, 0, 0, 0);
    enableRow->setSpacing(0);
    enableRow->addWidget(m_enableCheckBox, 1);
    enableRow->addWidget(m_infoButton, 0, Qt::AlignTop);
    layout->addLayout(enableRow);
    layout->addWidget(m_confirmationCheckBox);
    layout->addWidget(m_explanationLabel);

    connect(m_enableCheckBox, &MCheckBox::toggled, this, &UserSelfRegistrationOptionsForm::onChanged);
    connect(m_confirmationCheckBox, &MCheckBox::toggled, this, &UserSelfRegistrationOptionsForm::onChanged);
    // QLabel does not open links itself by default but emits linkActivated, so this made-up scheme
    // never reaches the system's browser.
    connect(m_explanationLabel, &QLabel::linkActivated, this, &UserSelfRegistrationOptionsForm::openServerSmtpOptionsForm);
    connect(MPalette::instance(this), &MPalette::changed, this, &UserSelfRegistrationOptionsForm::adjustControls);
    adjustControls();
}

QString UserSelfRegistrationOptionsForm::infoButtonText()
{
    return Msg::userSelfRegistrationInfo();
}

// Square brackets in the translated text mark the link: in "use [this server]", the words "this
// server" become clickable. Escaping must come first, since it leaves brackets alone but would
// turn the inserted anchor tags into visible text.
QString UserSelfRegistrationOptionsForm::emailVerificationExplanationText()
{
    QString text = Msg::emailVerificationExplanation().toHtmlEscaped();
    text.replace(QLatin1Char('['), QStringLiteral("<a href=\"") + SmtpOptionsLink + QStringLiteral("\">"));
    text.replace(QLatin1Char(']'), QStringLiteral("</a>"));
    return text;
}

void UserSelfRegistrationOptionsForm::loadFrom(const UserSelfRegistrationOptions &options)
{
    m_enableCheckBox->setChecked(options.isUserSelfRegistrationEnabled());
    m_confirmationCheckBox->setChecked(options.isEmailVerificationRequired());
}

// The confirmation box is read even while it is disabled, so its setting survives switching
// registration off: unchecked and checked give (false, true).
UserSelfRegistrationOptions UserSelfRegistrationOptionsForm::toUserSelfRegistrationOptions() const
{
    return UserSelfRegistrationOptions(m_enableCheckBox->isChecked(), m_confirmationCheckBox->isChecked());
}

void UserSelfRegistrationOptionsForm::onChanged()
{
    adjustControls();
    emit changed();
}

// Confirmation matters only when registration is on, so its box and explanation follow the first
// box. Only their enabled state changes, not the check mark.
void UserSelfRegistrationOptionsForm::adjustControls()
{
    const bool isEnabled = m_enableCheckBox->isChecked();
    m_confirmationCheckBox->setEnabled(isEnabled);
    m_explanationLabel->setEnabled(isEnabled);
}

// Ignores other links, and also this one while registration is switched off and the explanation is
// disabled.
void UserSelfRegistrationOptionsForm::openServerSmtpOptionsForm(const QString &link)
{
    if (link == SmtpOptionsLink && m_explanationLabel->isEnabled())
        emit showServerSmtpOptions();
}

} // namespace admin_actions_impl
