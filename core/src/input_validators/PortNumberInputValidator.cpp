/*
 * Collects the digits of the text, converts them to a number and checks its range. A stray
 * character makes the text invalid even when the remaining digits form a good port: "80a" fails,
 * with "80" as the replacement.
 */
#include "input_validators/PortNumberInputValidator.h"

#include "input_validators/InputValidatorTexts.h"

#include <QStringList>

PortNumberInputValidator::PortNumberInputValidator(QObject *parent)
    : AbstractInputValidator(1, 5, parent)
{
}

bool PortNumberInputValidator::isValid(int port)
{
    return port >= 1 && port <= 65535;
}

InputValidationResult PortNumberInputValidator::validate(const QString &text) const
{
    const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
    if (!lengthResult.isValid())
        return lengthResult;

    QString digits;
    QStringList messages;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u > 0x7F && c.category() == QChar::Number_DecimalDigit)) {
            digits.append(c);
        } else if (messages.isEmpty()) {
            // Added once at most, however many characters offend.
            messages.append(InputValidatorTexts::useNumbersOnly());
        }
    }
    bool ok = false;
    const int port = digits.toInt(&ok, 10);
    // Five digits can pass the length check and still fail here, as "99999" does. Text without
    // digits fails the conversion as well, but the earlier message is the one shown.
    if (!ok || !isValid(port))
        messages.append(InputValidatorTexts::portNumberRange());

    return InputValidationResult(messages.isEmpty(), digits, messages.value(0), messageColor());
}
