#pragma once

#include <QByteArray>
#include <QString>

class RandomUtil
{
public:
    RandomUtil() = delete;

    // From the operating system's cryptographic generator.
    static QByteArray randomByteArray(int length);
    // Letters and digits without the look-alikes 1 I l L O 0; never starts with a digit.
    // From the operating system's cryptographic generator.
    static QString randomPassword(int length);
    // True with the given probability (clamped to 0..1; NaN counts as 0).
    static bool randomDecision(double probability);
};
