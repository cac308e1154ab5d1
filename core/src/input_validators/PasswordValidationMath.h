#pragma once

#include "input_validators/PasswordStrength.h"

#include <QString>

// The entropy estimate behind the password strength: the length of the password with
// runs of equal characters collapsed, times log2 of the size of the character pools
// that it draws from.
class PasswordValidationMath
{
public:
    PasswordValidationMath() = delete;

    static const QString AsciiDigits;
    static const QString AsciiUppercaseLetters;
    static const QString AsciiLowercaseLetters;
    static const QString AsciiSpecialCharacters;

    // True when at least one unit of the text occurs in the characters.
    static bool containsOneOrMoreChars(const QString &text, const QString &characters);
    // In bits; 0 for the empty text, minus infinity for a text outside all pools.
    static double passwordEntropy(const QString &text);
    static PasswordStrength passwordStrength(const QString &text);
};
