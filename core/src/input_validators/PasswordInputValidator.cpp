/*
 * Applies the length limits in both modes; for a new password it goes on to the character check
 * and the strength estimate. The strength changes only the message and its colour, never the
 * verdict.
 */
#include "input_validators/PasswordInputValidator.h"

#include "input_validators/InputValidatorTexts.h"
#include "input_validators/PasswordValidationMath.h"

PasswordInputValidator::PasswordInputValidator(ValidationMode validationMode, QObject *parent)
    : AbstractInputValidator(1, 128, parent)
    , m_validationMode(validationMode)
{
}

InputValidationResult PasswordInputValidator::validate(const QString &text) const
{
    const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
    // An existing password skips the character check, so one with blanks or accented letters can
    // still be entered.
    if (m_validationMode == ExistingPassword || !lengthResult.isValid())
        return lengthResult;

    for (const QChar c : text) {
        // The range starts after the blank, 0x20, so blanks are refused too.
        if (c.unicode() < 0x21 || c.unicode() > 0x7E) {
            return InputValidationResult(false, text, InputValidatorTexts::useLatinLettersNumbersSpecial(),
                                         messageColor());
        }
    }
    const PasswordStrength strength = PasswordValidationMath::passwordStrength(text);
    // A valid result has a message here; callers must go by isValid() and not by an empty message.
    return InputValidationResult(true, text,
                                 InputValidatorTexts::strength() + QStringLiteral(": ") + strength.displayName(),
                                 strength.colorName());
}

QString PasswordInputValidator::requirements() const
{
    return InputValidatorTexts::passwordRequirements().arg(QString::number(m_minLength),
                                                            QString::number(m_maxLength));
}
