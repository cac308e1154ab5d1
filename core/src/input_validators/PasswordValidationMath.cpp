/*
 * Estimates the entropy of a password in bits and turns it into a strength level.
 * passwordEntropy() collapses repeated characters, adds up the sizes of the character pools in use
 * and computes length times log2 of that sum; passwordStrength() then counts one level per 15
 * bits.
 */
#include "input_validators/PasswordValidationMath.h"

#include <cmath>

namespace {

// Takes the 94 characters from 0x21 to 0x7E without the 62 digits and letters, which leaves 32.
QString asciiSpecialCharacters()
{
    QString chars;
    for (char16_t u = 0x21; u <= 0x7E; ++u) {
        const bool isDigit = u >= u'0' && u <= u'9';
        const bool isUpper = u >= u'A' && u <= u'Z';
        const bool isLower = u >= u'a' && u <= u'z';
        if (!isDigit && !isUpper && !isLower)
            chars.append(QChar(u));
    }
    return chars;
}

} // namespace

const QString PasswordValidationMath::AsciiDigits = QStringLiteral("0123456789");
const QString PasswordValidationMath::AsciiUppercaseLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString PasswordValidationMath::AsciiLowercaseLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString PasswordValidationMath::AsciiSpecialCharacters = asciiSpecialCharacters();

bool PasswordValidationMath::containsOneOrMoreChars(const QString &text, const QString &characters)
{
    for (const QChar c : text) {
        if (characters.contains(c, Qt::CaseSensitive))
            return true;
    }
    return false;
}

double PasswordValidationMath::passwordEntropy(const QString &text)
{
    // Only neighbours that are equal collapse: "aab" becomes "ab", while "abab" keeps its length.
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text) {
        if (collapsed.isEmpty() || collapsed.back() != c)
            collapsed.append(c);
    }

    qsizetype poolSize = 0;
    // A pool counts in full as soon as one of its characters occurs: "aB1" gives 10 + 26 + 26 =
    // 62.
    for (const QString *pool : {&AsciiDigits, &AsciiUppercaseLetters, &AsciiLowercaseLetters, &AsciiSpecialCharacters}) {
        if (containsOneOrMoreChars(collapsed, *pool))
            poolSize += pool->size();
    }
    const double n = double(collapsed.size());
    // The divisor is ln 2, which turns the natural logarithm into bits. An empty text gives pow(0,
    // 0) = 1 and so 0 bits.
    const double entropy = std::log(std::pow(double(poolSize), n)) / 0.6931471805599453;
    // P^n overflows for texts far longer than any password field allows; n * log2 P is
    // the same value without the overflow.
    if (std::isinf(entropy) && entropy > 0)
        return n * std::log(double(poolSize)) / 0.6931471805599453;
    return entropy;
}

PasswordStrength PasswordValidationMath::passwordStrength(const QString &text)
{
    const double entropy = passwordEntropy(text);
    int number = 1;
    // Eight different lowercase letters have 8 * 4.70 = 37.6 bits, and 37.6 / 15 truncates to 2,
    // Weak. The lower bound of 1 means that Unacceptable is never returned, and 75 bits or more
    // give VeryStrong.
    if (!std::isinf(entropy) && !std::isnan(entropy))
        number = int(qBound(1.0, std::trunc(entropy / 15.0), 5.0));
    return PasswordStrength::fromInt(number);
}
