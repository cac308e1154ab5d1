/*
 * After the length check, builds a lowered copy of the printable characters and notes whether
 * anything was dropped. Capitals do not make a name invalid: "Bob" passes with the replacement
 * "bob", so a caller that wants the lowered form must take it from the result.
 */
#include "input_validators/UserNameInputValidator.h"

#include "input_validators/InputValidatorTexts.h"

UserNameInputValidator::UserNameInputValidator(QObject *parent)
    : AbstractInputValidator(1, 128, parent)
{
}

InputValidationResult UserNameInputValidator::validate(const QString &text) const
{
    const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
    if (!lengthResult.isValid())
        return lengthResult;

    QString cleaned;
    cleaned.reserve(text.size());
    bool hasInvalidChars = false;
    for (const QChar c : text) {
        // The blank, 0x20, lies outside the range: "Ab c" is refused, with "abc" as the
        // replacement.
        if (c.unicode() >= 0x21 && c.unicode() <= 0x7E)
            cleaned.append(c.toLower());
        else
            hasInvalidChars = true;
    }
    return InputValidationResult(!hasInvalidChars, cleaned,
                                 hasInvalidChars ? InputValidatorTexts::useAsciiPrintableOnly() : QString(),
                                 messageColor());
}

QString UserNameInputValidator::requirements() const
{
    return InputValidatorTexts::userNameRequirements().arg(QString::number(m_minLength), QString::number(m_maxLength));
}
