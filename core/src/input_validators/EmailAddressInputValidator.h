#pragma once

#include "input_validators/AbstractInputValidator.h"

// An e-mail address: letters, digits, "_", "+", "-" and single dots, "@", and a
// domain whose last label has at least two letters. No length check.
class EmailAddressInputValidator : public AbstractInputValidator
{
    Q_OBJECT

public:
    explicit EmailAddressInputValidator(QObject *parent = nullptr);

    InputValidationResult validate(const QString &text) const override;
};
