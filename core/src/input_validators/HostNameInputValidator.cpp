/*
 * After the length check, one pass over the text builds the lowered replacement and collects a
 * message for each offending character; the dots at both ends are then tested on the cleaned text.
 * The name is valid when no message was collected.
 */
#include "input_validators/HostNameInputValidator.h"

#include "input_validators/InputValidatorTexts.h"

#include <QStringList>

HostNameInputValidator::HostNameInputValidator(QObject *parent)
    : AbstractInputValidator(1, 253, parent)
{
}

InputValidationResult HostNameInputValidator::validate(const QString &text) const
{
    const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
    if (!lengthResult.isValid())
        return lengthResult;

    QString cleaned;
    cleaned.reserve(text.size());
    QStringList messages;
    // Starts as the null character, so a dot in first place is not taken for a repeated one; the
    // test after the loop reports it.
    QChar previous;
    for (const QChar c : text) {
        const QChar lowered = c.toLower();
        const char16_t u = lowered.unicode();
        // isLetter() also admits letters outside ASCII, such as "ü".
        const bool isLetter = (u >= u'a' && u <= u'z') || lowered.isLetter();
        const bool isDigit = (u >= u'0' && u <= u'9') || lowered.category() == QChar::Number_DecimalDigit;
        if (isLetter || isDigit || u == u'-' || u == u':') {
            cleaned.append(lowered);
        } else if (u == u'.') {
            // "a..b" is refused with the replacement "a.b".
            if (previous == QLatin1Char('.'))
                messages.append(InputValidatorTexts::hostNameConsecutiveDots());
            else
                cleaned.append(lowered);
        } else {
            messages.append(InputValidatorTexts::hostNameCharacters());
        }
        previous = lowered;
    }
    if (cleaned.startsWith(QLatin1Char('.')))
        messages.append(InputValidatorTexts::hostNameLeadingDot());
    if (cleaned.endsWith(QLatin1Char('.')))
        messages.append(InputValidatorTexts::hostNameTrailingDot());

    // The earliest message is shown, so problems found in the loop win over those at the ends.
    // value(0) gives a null string for an empty list.
    return InputValidationResult(messages.isEmpty(), cleaned, messages.value(0), messageColor());
}
