/*
 * Checks the length of the text as typed, then trims it and tests for an empty name, forbidden
 * characters and a trailing dot, in that order. The first test that fails decides both the message
 * and the replacement text, so one call reports one problem.
 */
#include "input_validators/FileNameInputValidator.h"

#include "input_validators/InputValidatorTexts.h"

#include <QRegularExpression>

const QString FileNameInputValidator::InvalidChars = QStringLiteral("\\/:*?\"<>|");

FileNameInputValidator::FileNameInputValidator(QObject *parent)
    : AbstractInputValidator(1, 4096, parent)
{
}

InputValidationResult FileNameInputValidator::validate(const QString &text) const
{
    const InputValidationResult lengthResult = AbstractInputValidator::validate(text);
    if (!lengthResult.isValid())
        return lengthResult;

    // Covers the characters of InvalidChars plus the control characters, which the message does
    // not list. A change to one of the two sets has to be made in the other.
    static const QRegularExpression invalidSymbolsRegExp(
        QStringLiteral("[\\x{00}-\\x{1F}\\x{7F}\\\\/:*?\"<>|]"));

    // The length was counted before trimming: three blanks pass that check and are refused here.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return InputValidationResult(false, QString(), InputValidatorTexts::fileNameMustContainPrintable(), messageColor());
    if (trimmed.contains(invalidSymbolsRegExp)) {
        QString cleaned = trimmed;
        cleaned.remove(invalidSymbolsRegExp);
        return InputValidationResult(false, cleaned, InputValidatorTexts::fileNameCannotContain().arg(InvalidChars),
                                     messageColor());
    }
    if (trimmed.endsWith(QLatin1Char('.'))) {
        QString cleaned = trimmed;
        // Removes the whole run of final dots, so "a.." becomes "a" and a name of dots alone
        // becomes empty.
        cleaned.remove(QRegularExpression(QStringLiteral("\\.+$")));
        return InputValidationResult(false, cleaned, InputValidatorTexts::fileNameMustNotEndWithDot(), messageColor());
    }
    return InputValidationResult(true, trimmed, QString(), messageColor());
}

QString FileNameInputValidator::requirements() const
{
    return InputValidatorTexts::validFileNameRequirements().arg(QString::number(m_minLength),
                                                                 QString::number(m_maxLength), InvalidChars);
}
