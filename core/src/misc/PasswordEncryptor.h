#pragma once

#include <QString>

// Turns a password into a reversible text of lowercase letters and digits for the
// settings file. The initial seed of the key stream is a process-wide setting with a
// built-in default; settings written with one seed read back only with the same seed.
class PasswordEncryptor
{
public:
    static constexpr qint32 DefaultInitialSeed = 1482930517;

    PasswordEncryptor() = delete;

    static QString encryptPassword(const QString &password);
    // A null string when the text is empty or not made of well-formed groups.
    static QString decryptPassword(const QString &encrypted);

    static void setInitialSeed(qint32 seed);
    static qint32 initialSeed();
};
