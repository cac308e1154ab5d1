#pragma once

#include "input_validators/AbstractInputValidator.h"

// The validator of password fields. For an existing password it checks the length
// only; for a new one it also refuses characters outside printable ASCII and shows
// the estimated strength in the strength's colour.
class PasswordInputValidator : public AbstractInputValidator
{
    Q_OBJECT

public:
    enum ValidationMode : int {
        ExistingPassword = 0,
        NewPassword = 1,
    };

    explicit PasswordInputValidator(ValidationMode validationMode, QObject *parent = nullptr);

    InputValidationResult validate(const QString &text) const override;
    QString requirements() const override;

private:
    ValidationMode m_validationMode;
};
