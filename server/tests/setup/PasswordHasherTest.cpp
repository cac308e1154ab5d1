/*
 * Checks that password hashes are salted, verifiable and in standard PBKDF2 form, that damaged or
 * decoy hashes match none of the passwords tried, and that generated passwords do not repeat. A
 * stored hash is one string of four fields joined by "$": scheme, iteration count, base64 salt and
 * base64 hash. The tests split that string to recompute it with OpenSSL, swap single fields for
 * bad ones, or compare a decoy field by field with a real hash. No state is shared between them.
 */
#include "impl/PasswordHasher.h"

#include <QSet>

#include <gtest/gtest.h>

#include <openssl/evp.h>

using ombrix_server_impl::PasswordHasher;

namespace {

TEST(PasswordHasherTest, HashIsSaltedAndVerifies)
{
    const QString first = PasswordHasher::hash(QStringLiteral("correct horse"), 1000);
    const QString second = PasswordHasher::hash(QStringLiteral("correct horse"), 1000);
    // Password and iteration count are the same in both calls, so only a fresh salt can make the
    // strings differ.
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.contains(QStringLiteral("correct horse")));
    EXPECT_TRUE(first.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("correct horse"), first));
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("correct horse"), second));
    EXPECT_FALSE(PasswordHasher::verify(QStringLiteral("correct horsE"), first));
    EXPECT_FALSE(PasswordHasher::verify(QString(), first));
}

TEST(PasswordHasherTest, StoredFormIsStandardPbkdf2)
{
    // The stored hash is PBKDF2-HMAC-SHA256 of the UTF-8 password under the stored salt,
    // computed here independently of the hasher.
    const QString stored = PasswordHasher::hash(QStringLiteral("pässwörd"), 1234);
    const QStringList parts = stored.split(u'$');
    ASSERT_EQ(parts.size(), 4);
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    EXPECT_EQ(salt.size(), 16);
    const QByteArray password = QStringLiteral("pässwörd").toUtf8();
    // 32 bytes is the full output of SHA-256, so the derived key is neither cut nor extended and
    // can be compared whole with the decoded fourth field.
    QByteArray expected(32, '\0');
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                                reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), 1234,
                                EVP_sha256(), 32, reinterpret_cast<unsigned char *>(expected.data())),
              1);
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()), expected);
}

TEST(PasswordHasherTest, DamagedStoredHashesNeverVerify)
{
    // The bad strings below reuse the real salt and hash where they can, so that a rejection comes
    // from the one field that was changed. The count 99999999999, for instance, does not fit a
    // 32-bit int.
    const QString good = PasswordHasher::hash(QStringLiteral("pw"), 10);
    const QStringList parts = good.split(u'$');
    const QString cases[] = {
        QString(),
        QStringLiteral("pw"),
        QStringLiteral("md5$10$") + parts[2] + u'$' + parts[3],
        QStringLiteral("pbkdf2-sha256$0$") + parts[2] + u'$' + parts[3],
        QStringLiteral("pbkdf2-sha256$99999999999$") + parts[2] + u'$' + parts[3],
        QStringLiteral("pbkdf2-sha256$ten$") + parts[2] + u'$' + parts[3],
        QStringLiteral("pbkdf2-sha256$10$$") + parts[3],
        QStringLiteral("pbkdf2-sha256$10$") + parts[2] + QStringLiteral("$AAAA"),
        good + QStringLiteral("$extra"),
    };
    for (const QString &stored : cases)
        EXPECT_FALSE(PasswordHasher::verify(QStringLiteral("pw"), stored)) << stored.toStdString();
    // Without this, a verify that rejects everything would pass the loop above.
    EXPECT_TRUE(PasswordHasher::verify(QStringLiteral("pw"), good));
}

TEST(PasswordHasherTest, DecoyHashCostsTheGivenIterationsAndMatchesNoPassword)
{
    for (const int iterations : {1, 1000, 600000}) {
        const QString decoy = PasswordHasher::decoyHash(iterations);
        const QStringList parts = decoy.split(u'$');
        ASSERT_EQ(parts.size(), 4);
        // Read as a stored hash would be: the same scheme, count, salt and hash lengths.
        const QStringList real = PasswordHasher::hash(QStringLiteral("x"), iterations).split(u'$');
        EXPECT_EQ(parts[0], real[0]);
        EXPECT_EQ(parts[1], QString::number(iterations));
        EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), QByteArray::fromBase64(real[2].toLatin1()).size());
        EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), QByteArray::fromBase64(real[3].toLatin1()).size());
        // Verifying costs the decoy's iteration count for each guess, so the four guesses are left
        // out at 600000.
        if (iterations <= 1000) {
            for (const char *password : {"", "x", "admin", "password"})
                EXPECT_FALSE(PasswordHasher::verify(QString::fromLatin1(password), decoy)) << password;
        }
    }
}

TEST(PasswordHasherTest, RandomPasswordsDiffer)
{
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString password = PasswordHasher::randomPassword(16);
        EXPECT_EQ(password.size(), 16);
        seen.insert(password);
    }
    // The set drops duplicates, so 50 entries mean that no password came twice.
    EXPECT_EQ(seen.size(), 50);
}

} // namespace
