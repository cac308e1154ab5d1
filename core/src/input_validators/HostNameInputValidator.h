#pragma once

#include "input_validators/AbstractInputValidator.h"

// A host name: letters, digits, "-", ":" and single dots, not starting or ending
// with a dot. The replacement text is the lowered name without offending characters.
class HostNameInputValidator : public AbstractInputValidator
{
    Q_OBJECT

public:
    explicit HostNameInputValidator(QObject *parent = nullptr);

    InputValidationResult validate(const QString &text) const override;
};
