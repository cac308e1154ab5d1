/*
 * Makes and checks salted password hashes kept as one line of text, and generates random
 * passwords. hash and verify share derive, so the same password, salt and iteration count give the
 * same bytes. The iteration count and salt travel in the text, which lets verify check hashes made
 * with other counts.
 */
#include "impl/PasswordHasher.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace ombrix_server_impl {

namespace {

const QString Scheme = QStringLiteral("pbkdf2-sha256");

QByteArray derive(const QByteArray &password, const QByteArray &salt, int iterations)
{
    QByteArray out(PasswordHasher::HashLength, Qt::Uninitialized);
    const int ok = PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                                     iterations, EVP_sha256(), int(out.size()),
                                     reinterpret_cast<unsigned char *>(out.data()));
    // Empty bytes stand for failure; both callers test for them, as the buffer was never
    // initialized.
    return ok == 1 ? out : QByteArray();
}

} // namespace

QString PasswordHasher::hash(const QString &password, int iterations)
{
    // Clamped to the range verify accepts, otherwise a hash made here could never be verified.
    iterations = qBound(1, iterations, MaxIterations);
    QByteArray salt(SaltLength, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), int(salt.size())) != 1)
        return QString();
    const QByteArray derived = derive(password.toUtf8(), salt, iterations);
    if (derived.isEmpty())
        return QString();
    // Neither the scheme, the digits nor base64 contain a dollar sign, so verify can split on it
    // into exactly four parts.
    return Scheme + u'$' + QString::number(iterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$'
        + QString::fromLatin1(derived.toBase64());
}

bool PasswordHasher::verify(const QString &password, const QString &storedHash)
{
    const QStringList parts = storedHash.split(u'$');
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // fromBase64 skips invalid characters by default, so damaged text shows up here only as a
    // wrong length.
    if (salt.isEmpty() || expected.size() != HashLength)
        return false;
    const QByteArray derived = derive(password.toUtf8(), salt, iterations);
    // The size test comes first because derive returns empty bytes on failure, and the comparison
    // must not read past them.
    return derived.size() == expected.size()
        && CRYPTO_memcmp(derived.constData(), expected.constData(), size_t(derived.size())) == 0;
}

QString PasswordHasher::decoyHash(int iterations)
{
    iterations = qBound(1, iterations, MaxIterations);
    // Both parts have the lengths verify demands, so it gets through parsing and runs the full
    // derivation.
    return Scheme + u'$' + QString::number(iterations) + u'$'
        + QString::fromLatin1(QByteArray(SaltLength, '\x5a').toBase64()) + u'$'
        + QString::fromLatin1(QByteArray(HashLength, '\0').toBase64());
}

QString PasswordHasher::randomPassword(int length)
{
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    constexpr int alphabetSize = sizeof(alphabet) - 1;
    QString password;
    while (password.size() < length) {
        unsigned char byte = 0;
        // With 57 characters, 256 % 57 is 28, so bytes from 228 up are drawn again. The 228 values
        // left map to each character exactly 4 times.
        if (RAND_bytes(&byte, 1) != 1)
            return QString();
        // Rejection keeps the choice uniform.
        if (byte >= 256 - 256 % alphabetSize)
            continue;
        password.append(QLatin1Char(alphabet[byte % alphabetSize]));
    }
    return password;
}

} // namespace ombrix_server_impl
