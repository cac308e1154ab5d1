#pragma once

#include "input_validators/AbstractInputValidator.h"

// A port number from 1 to 65535; the replacement text keeps only the digits.
class PortNumberInputValidator : public AbstractInputValidator
{
    Q_OBJECT

public:
    explicit PortNumberInputValidator(QObject *parent = nullptr);

    InputValidationResult validate(const QString &text) const override;

    static bool isValid(int port);
};
