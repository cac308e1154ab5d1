#pragma once

#include "input_validators/AbstractInputValidator.h"

// A file name: no control characters, none of InvalidChars, not ending with a dot.
// The replacement text is the trimmed name with offending characters removed.
class FileNameInputValidator : public AbstractInputValidator
{
    Q_OBJECT

public:
    explicit FileNameInputValidator(QObject *parent = nullptr);

    InputValidationResult validate(const QString &text) const override;
    QString requirements() const override;

    // The characters that a file name must not hold.
    static const QString InvalidChars;
};
