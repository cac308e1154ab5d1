#pragma once

#include "input_validators/AbstractInputValidator.h"

// A user name of printable ASCII characters without blanks; the replacement text is
// the name lowered without offending characters.
class UserNameInputValidator : public AbstractInputValidator
{
    Q_OBJECT

public:
    explicit UserNameInputValidator(QObject *parent = nullptr);

    InputValidationResult validate(const QString &text) const override;
    QString requirements() const override;
};
