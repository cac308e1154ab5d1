/*
 * Judges an address by one regular expression alone; the limits given to the base class play no
 * part in validate().
 */
#include "input_validators/EmailAddressInputValidator.h"

#include "input_validators/InputValidatorTexts.h"

#include <QRegularExpression>

EmailAddressInputValidator::EmailAddressInputValidator(QObject *parent)
    : AbstractInputValidator(1, 253, parent)
{
}

InputValidationResult EmailAddressInputValidator::validate(const QString &text) const
{
    // Each dot before the "@" must be followed by a permitted character, so "a.b" passes there and
    // "a..b" does not.
    static const QRegularExpression regExp(QStringLiteral(
        "^[0-9A-Za-z_+-]+(\\.[0-9A-Za-z_+-]+)*@([0-9A-Za-z]+(-+[0-9A-Za-z]+)*\\.)+[A-Za-z]{2,}$"));
    if (!regExp.match(text).hasMatch())
        return InputValidationResult(false, text, InputValidatorTexts::invalidEmailAddressFormat(), messageColor());
    return InputValidationResult(true, text, QString(), messageColor());
}
