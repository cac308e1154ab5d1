#pragma once

#include "input_validators/AbstractInputValidator.h"

namespace profile_manager_impl {

// A new profile name: 1 to 32 printable ASCII characters without leading, trailing or
// doubled spaces, storable as one settings group (no "/" or "\", not "." or ".."), and
// not the name of an existing profile in any letter case.
class ProfileNameInputValidator : public AbstractInputValidator
{
public:
    explicit ProfileNameInputValidator(QObject *parent);

    InputValidationResult validate(const QString &text) const override;
    QString requirements() const override;
};

} // namespace profile_manager_impl
