/*
 * Checks a text against two inclusive length limits and hands it back unchanged as the replacement
 * text, with a message when it fails. Subclasses that call this validate() first can return its
 * failure as it is and then apply their own rules.
 */
#include "input_validators/AbstractInputValidator.h"

#include "input_validators/InputValidatorTexts.h"

AbstractInputValidator::AbstractInputValidator(int minLength, int maxLength, QObject *parent)
    : QObject(parent)
    , m_minLength(minLength)
    , m_maxLength(maxLength)
{
}

InputValidationResult AbstractInputValidator::validate(const QString &text) const
{
    if (text.size() < m_minLength) {
        return InputValidationResult(false, text, InputValidatorTexts::mustBeAtLeast().arg(m_minLength),
                                     messageColor());
    }
    if (text.size() <= m_maxLength)
        return InputValidationResult(true, text, QString(), messageColor());
    return InputValidationResult(false, text, InputValidatorTexts::mustBeMax().arg(m_maxLength),
                                 messageColor());
}

QString AbstractInputValidator::requirements() const
{
    // The first arg() call fills the lowest-numbered place marker, so the minimum must come before
    // the maximum.
    return InputValidatorTexts::fieldMustBeBetween().arg(m_minLength).arg(m_maxLength);
}

QString AbstractInputValidator::messageColor()
{
    return QStringLiteral("#ff0000");
}
