/*
 * Compares AesCrypt with the openssl command in AES-256 counter mode and pins how it treats IVs,
 * wrong keys, refused input and the padding switch. A sealed block is a 16-byte IV followed by
 * ciphertext as long as the plaintext. The tests on the fixture need the openssl command and are
 * skipped without it; the others use AesCrypt alone.
 */
#include "crypto/AesCrypt.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

namespace {

const QByteArray key32 = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

// Encrypts with the openssl command: the independent reference of the cipher.
QByteArray opensslCtr(const QByteArray &data, const QByteArray &key, const QByteArray &iv)
{
    QProcess process;
    process.start(QStringLiteral("openssl"),
                  {QStringLiteral("enc"), QStringLiteral("-aes-256-ctr"), QStringLiteral("-nosalt"),
                   QStringLiteral("-K"), QString::fromLatin1(key.toHex()), QStringLiteral("-iv"),
                   QString::fromLatin1(iv.toHex())});
    // Failures come back as empty bytes, which the callers notice because they expect a result as
    // long as their non-empty plaintext.
    if (!process.waitForStarted(30000))
        return {};
    process.write(data);
    // Ends the input: openssl reads until end of file, so without this waitForFinished would run
    // into its 30-second limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

// The data starts 11, 48, 85. As 37 is odd, the sequence repeats only after 256 bytes, so swapped
// or repeated 16-byte blocks show up in short messages.
QByteArray pattern(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 37 + 11) & 0xff);
    return bytes;
}

class AesCryptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty())
            GTEST_SKIP() << "the openssl command is not installed";
    }

    AesCrypt crypt;
};

TEST_F(AesCryptTest, SealedBlockIsTheIvFollowedByTheCiphertextOfTheOpensslCommand)
{
    // The sizes lie below, at and above the 16-byte AES block; 15 bytes must give 31, not 32, as
    // nothing is padded.
    for (int size : {1, 15, 16, 17, 100, 1500}) {
        SCOPED_TRACE(size);
        const QByteArray plaintext = pattern(size);
        const QByteArray sealed = crypt.encrypt(plaintext, key32);
        ASSERT_EQ(sealed.size(), size + 16);
        // The IV is chosen inside encrypt, so the reference run takes the one found in front of
        // the sealed block.
        EXPECT_EQ(sealed.mid(16), opensslCtr(plaintext, key32, sealed.left(16)));
    }
}

TEST_F(AesCryptTest, OpensCiphertextOfTheOpensslCommandAcrossTheCounterCarry)
{
    // The counter is one big-endian 128-bit number: these IVs carry past the low 64 bits
    // and wrap around within the message.
    const QByteArray ivs[] = {
        QByteArray::fromHex("0123456789abcdef0011223344556677"),
        QByteArray::fromHex("0000000000000000fffffffffffffffe"),
        QByteArray::fromHex("fffffffffffffffffffffffffffffffe"),
    };
    // Five blocks: with the second and third IV, block 0 uses the counter ending in fe, block 1
    // the one ending in ff, and block 2 is the first after the carry or wrap.
    const QByteArray plaintext = pattern(80);
    for (const QByteArray &iv : ivs) {
        SCOPED_TRACE(iv.toHex().toStdString());
        const QByteArray ciphertext = opensslCtr(plaintext, key32, iv);
        ASSERT_EQ(ciphertext.size(), plaintext.size());
        EXPECT_EQ(crypt.decrypt(iv + ciphertext, key32), plaintext);
    }
}

TEST(AesCrypt, RoundTripsWithAFreshIvEveryTime)
{
    AesCrypt crypt;
    EXPECT_EQ(crypt.keyLength(), 32);
    EXPECT_EQ(crypt.blockSize(), 1);
    const QByteArray key = AesCrypt::generateCryptKey();
    ASSERT_EQ(key.size(), 32);
    EXPECT_NE(AesCrypt::generateCryptKey(), key);

    for (int size : {1, 16, 33, 4096}) {
        const QByteArray plaintext = pattern(size);
        const QByteArray first = crypt.encrypt(plaintext, key);
        const QByteArray second = crypt.encrypt(plaintext, key);
        // In counter mode a repeated IV under one key repeats the key stream, and the XOR of two
        // ciphertexts would then equal the XOR of their plaintexts.
        EXPECT_NE(first.left(16), second.left(16));
        EXPECT_NE(first, second);
        EXPECT_EQ(crypt.decrypt(first, key), plaintext);
        EXPECT_EQ(crypt.decrypt(second, key), plaintext);
    }
}

TEST(AesCrypt, WrongKeyOpensToOtherBytesOfTheSameLength)
{
    AesCrypt crypt;
    const QByteArray plaintext = pattern(64);
    const QByteArray sealed = crypt.encrypt(plaintext, key32);
    QByteArray otherKey = key32;
    otherKey[31] = char(otherKey[31] ^ 1);
    testkit::LogCapture log;
    const QByteArray opened = crypt.decrypt(sealed, otherKey);
    // Counter mode has no integrity check: a wrong key gives noise without an error or a log line,
    // so the caller has to check the content itself.
    EXPECT_EQ(opened.size(), plaintext.size());
    EXPECT_NE(opened, plaintext);
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(AesCrypt, RefusedInputYieldsEmptyBytesAndOneLogLine)
{
    struct Case
    {
        const char *name;
        bool encrypt;
        QByteArray input;
        QByteArray key;
        const char *logLine; // null: no log line
    };
    // A bare IV is valid input with zero bytes of ciphertext, so its empty result comes without a
    // log line; the result alone does not tell it from a refusal.
    const Case cases[] = {
        {"encrypt nothing", true, {}, key32, "Insufficient input data"},
        {"decrypt nothing", false, {}, key32, "Insufficient input data"},
        {"decrypt 15 bytes", false, pattern(15), key32, "Insufficient input data"},
        {"decrypt a bare IV", false, pattern(16), key32, nullptr},
        {"encrypt, 31-byte key", true, pattern(20), key32.left(31), "Invalid crypt key size."},
        {"encrypt, 33-byte key", true, pattern(20), key32 + 'x', "Invalid crypt key size."},
        {"decrypt, 31-byte key", false, pattern(40), key32.left(31), "Invalid crypt key size."},
        {"decrypt, 33-byte key", false, pattern(40), key32 + 'x', "Invalid crypt key size."},
        {"encrypt, no key", true, pattern(20), {}, "Invalid crypt key size."},
    };
    AesCrypt crypt;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testkit::LogCapture log;
        const QByteArray result = c.encrypt ? crypt.encrypt(c.input, c.key) : crypt.decrypt(c.input, c.key);
        EXPECT_TRUE(result.isEmpty());
        if (c.logLine)
            EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QString::fromLatin1(c.logLine)});
        else
            EXPECT_TRUE(log.messages().isEmpty());
    }
}

TEST(AesCrypt, PaddingSwitchIsAcceptedAndChangesNothingInCounterMode)
{
    AesCrypt crypt;
    EXPECT_TRUE(crypt.setPaddingEnabled(true));
    const QByteArray sealed = crypt.encrypt(pattern(21), key32);
    // Padding to whole blocks would give 32 + 16 = 48 bytes here instead of 37.
    EXPECT_EQ(sealed.size(), 21 + 16);
    EXPECT_TRUE(crypt.setPaddingEnabled(false));
    EXPECT_EQ(crypt.decrypt(sealed, key32), pattern(21));
}

} // namespace
