#pragma once

#include "input_validators/AbstractInputValidator.h"

// The path of an existing regular file (symbolic links followed).
class ExistingFilePathNameValidator : public AbstractInputValidator
{
    Q_OBJECT

public:
    explicit ExistingFilePathNameValidator(QObject *parent = nullptr);

    InputValidationResult validate(const QString &text) const override;
    QString requirements() const override;
};
