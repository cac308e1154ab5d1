#pragma once

#include "input_validators/PasswordInputValidator.h"
#include "widgets/text_field/MTextField.h"

class MButton;

// A labelled password field, hidden by default, with a button that shows or hides the
// text. For a new password it also checks the characters and offers a button that fills
// in a random password.
class PasswordField : public MTextField
{
    Q_OBJECT

public:
    PasswordField(PasswordInputValidator::ValidationMode validationMode, QWidget *parent);
    explicit PasswordField(QWidget *parent);

    MButton *showPasswordButton() const { return m_showPasswordButton; }
    // Null unless the random password button was added.
    MButton *generateRandomPasswordButton() const { return m_generateRandomPasswordButton; }

    void onShowPasswordButtonClicked();
    void addGenerateRandomPasswordButton();

private:
    MButton *m_showPasswordButton;
    MButton *m_generateRandomPasswordButton = nullptr;
};
