/*
 * Builds a masked text field with a trailing button that reveals or masks the password. The
 * validation mode decides the rest: a new password also gets its requirements as info text and a
 * button that fills in a random one.
 */
#include "PasswordField.h"

#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "prime/RandomUtil.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

using credential_fields_impl::Msg;

PasswordField::PasswordField(PasswordInputValidator::ValidationMode validationMode, QWidget *parent)
    : MTextField(parent)
    , m_showPasswordButton(new MButton(Glyphs::passwordShow(), this))
{
    m_showPasswordButton->setStyle(MButtonStyleBuddy::global());
    m_showPasswordButton->setToolTip(Msg::show_password());
    setLabelText(Msg::password());
    auto *validator = new PasswordInputValidator(validationMode);
    setInputValidator(validator);
    // Requirements and generator help in choosing a password; an existing one has to be entered as
    // it is.
    if (validationMode == PasswordInputValidator::NewPassword) {
        setInfoText(validator->requirements());
        addGenerateRandomPasswordButton();
    }
    setTrailingWidget(m_showPasswordButton);
    connect(m_showPasswordButton, &MButton::clicked, this, &PasswordField::onShowPasswordButtonClicked);
    setEchoMode(QLineEdit::Password);
}

// Without a mode the field expects an existing password, hence no requirements and no generator.
PasswordField::PasswordField(QWidget *parent)
    : PasswordField(PasswordInputValidator::ExistingPassword, parent)
{
}

void PasswordField::onShowPasswordButtonClicked()
{
    // Whatever echo mode is not Normal counts as masked, so a click then reveals the text.
    if (echoMode() != QLineEdit::Normal) {
        setEchoMode(QLineEdit::Normal);
        m_showPasswordButton->setIcon(Glyphs::passwordHide());
        m_showPasswordButton->setToolTip(Msg::hide_password());
    } else {
        setEchoMode(QLineEdit::Password);
        m_showPasswordButton->setIcon(Glyphs::passwordShow());
        m_showPasswordButton->setToolTip(Msg::show_password());
    }
}

void PasswordField::addGenerateRandomPasswordButton()
{
    // A repeated call keeps the button already there instead of creating a second one.
    if (m_generateRandomPasswordButton)
        return;
    m_generateRandomPasswordButton = new MButton(Glyphs::update(), this);
    m_generateRandomPasswordButton->setStyle(MButtonStyleBuddy::global());
    m_generateRandomPasswordButton->setToolTip(Msg::generate_random_password());
    setToolWidget(m_generateRandomPasswordButton);
    connect(m_generateRandomPasswordButton, &MButton::clicked, this, [this] {
        setEchoMode(QLineEdit::Normal);
        // Replaces whatever was typed; the change is announced like other text changes, so a form
        // listening to the field takes note of it.
        setText(RandomUtil::randomPassword(16));
    });
}
