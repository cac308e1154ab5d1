#pragma once

#include <QString>

namespace ombrix_server_impl {

// Salted slow password hashes (PBKDF2-HMAC-SHA256 from OpenSSL) in the text form
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
class PasswordHasher
{
public:
    static constexpr int SaltLength = 16;
    static constexpr int HashLength = 32;
    static constexpr int MaxIterations = 10000000;

    PasswordHasher() = delete;

    // Empty when OpenSSL fails.
    static QString hash(const QString &password, int iterations);
    // Constant-time comparison; false for a stored text that does not parse.
    static bool verify(const QString &password, const QString &storedHash);
    // A well-formed stored hash of the iterations that no password matches: checking a
    // login of a name without account against it costs what a wrong password costs.
    static QString decoyHash(int iterations);
    // Random printable password of the given length.
    static QString randomPassword(int length);
};

} // namespace ombrix_server_impl
