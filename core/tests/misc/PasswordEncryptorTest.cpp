/*
 * Exercises a reversible encoding of passwords into lowercase letters and digits. It depends on a
 * static initial seed and has no random part, so the same password and seed give the same text,
 * and decryption needs the seed that encryption used. The tests pin known stored forms, take
 * awkward strings through both directions, and feed in malformed texts, which have to come back as
 * a null string with nothing logged.
 */
#include "misc/PasswordEncryptor.h"

#include "testkit/LogCapture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class PasswordEncryptorTest : public ::testing::Test
{
protected:
    // The seed is static and outlives a test. Without restoring it, the test that sets 0 could
    // change the stored forms expected by tests run after it.
    void TearDown() override { PasswordEncryptor::setInitialSeed(PasswordEncryptor::DefaultInitialSeed); }
};

// Stored forms computed independently of this code (java.util.Random key chain).
TEST_F(PasswordEncryptorTest, StoredFormsAreStable)
{
    EXPECT_EQ(PasswordEncryptor::initialSeed(), PasswordEncryptor::DefaultInitialSeed);
    struct Case
    {
        const char16_t *password;
        const char *stored;
    };
    const Case cases[] = {
        {u"secret", "9643ia603r2e3ypn179w5rxg7"},
        {u"pässwörd", "867141aj3v963tu014t9i3xsg3p4c3bnm3"},
        {u"a\U0001F600b", "c9i3eko142oi14wmm3"},
        {u"", ""},
    };
    for (const Case &c : cases) {
        const QString password = QString::fromUtf16(c.password);
        EXPECT_EQ(PasswordEncryptor::encryptPassword(password), QLatin1String(c.stored));
        if (!password.isEmpty()) {
            EXPECT_EQ(PasswordEncryptor::decryptPassword(QLatin1String(c.stored)), password);
        }
    }
}

TEST_F(PasswordEncryptorTest, RoundTrips)
{
    // The lone surrogate and the zero character survive only if single UTF-16 units are encoded
    // with an explicit length: a conversion to UTF-8 would replace the first, and a
    // zero-terminated string would lose the second.
    const QString passwords[] = {
        QStringLiteral("a"),
        QStringLiteral("correct horse battery staple"),
        QString::fromUtf8("Grüße, 世界! \xF0\x9F\x94\x91\xF0\x9F\x98\x80"),
        QString(1, QChar(0xD83D)), // a lone high surrogate
        QString(3, QChar(0xFFFF)),
        QString(1, QChar(0)),
        QString(200, QLatin1Char('x')),
    };
    testkit::LogCapture log;
    for (const QString &password : passwords) {
        const QString stored = PasswordEncryptor::encryptPassword(password);
        EXPECT_EQ(PasswordEncryptor::encryptPassword(password), stored);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-z]+$")).match(stored).hasMatch());
        EXPECT_EQ(PasswordEncryptor::decryptPassword(stored), password);
    }
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST_F(PasswordEncryptorTest, SeedIsASetting)
{
    PasswordEncryptor::setInitialSeed(0);
    EXPECT_EQ(PasswordEncryptor::encryptPassword(QStringLiteral("x")), QStringLiteral("41f3"));
    const QString stored = PasswordEncryptor::encryptPassword(QStringLiteral("secret"));
    EXPECT_EQ(PasswordEncryptor::decryptPassword(stored), QStringLiteral("secret"));
    PasswordEncryptor::setInitialSeed(PasswordEncryptor::DefaultInitialSeed);
    // The seed in force decides how a stored text is read, so changing the setting makes passwords
    // stored earlier unreadable.
    EXPECT_NE(PasswordEncryptor::decryptPassword(stored), QStringLiteral("secret"));
}

TEST_F(PasswordEncryptorTest, MalformedStoredTexts)
{
    const QString good = PasswordEncryptor::encryptPassword(QStringLiteral("secret"));
    // Stored text is read from its end: a-2 reversed is 2-a, a length of 2 followed by the value
    // -a. Number parsers commonly accept a sign or blanks, so such characters have to be rejected
    // explicitly.
    const QString bad[] = {
        QString(),
        QStringLiteral("!"),
        QStringLiteral("0"),        // length 0
        QStringLiteral("a-2"),      // sign in a value
        QStringLiteral("a 2"),      // blank in a value
        QStringLiteral("3cba-"),    // sign in the length position
        good + QStringLiteral("_"),
        QString::fromUtf8("1é"),
        QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"), // value beyond 32 bits
    };
    testkit::LogCapture log;
    for (const QString &text : bad)
        EXPECT_TRUE(PasswordEncryptor::decryptPassword(text).isNull()) << text.toStdString();
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST_F(PasswordEncryptorTest, LongLengthDigitTakesTheRest)
{
    // Reversed "9abc": the length 9 takes the three digits that are left.
    const QString decoded = PasswordEncryptor::decryptPassword(QStringLiteral("cba9"));
    EXPECT_FALSE(decoded.isNull());
    // One length with its digits yields one character; which character it is depends on the seed
    // and is left open.
    EXPECT_EQ(decoded.size(), 1);
}

} // namespace
