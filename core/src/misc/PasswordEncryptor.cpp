/*
 * Encodes each UTF-16 unit as its sum with a key, written in base 36 behind a length digit, and
 * finally reverses the whole text. Decrypting undoes the reversal, reads group by group and
 * subtracts the same keys. Both directions start a new KeyStream from the shared seed and must
 * draw exactly one key per unit, in order.
 */
#include "misc/PasswordEncryptor.h"

#include <atomic>

#include "prime/Scalars.h"
#include "prime/StringUtil.h"
#include "time_util/JavaRandom.h"

namespace {

std::atomic<qint32> g_initialSeed{PasswordEncryptor::DefaultInitialSeed};

// The key of each code unit: a chain of generators, each seeded with the previous draw.
class KeyStream
{
public:
    KeyStream() : m_link(PasswordEncryptor::initialSeed()) {}

    int next()
    {
        m_random.setSeed(m_link);
        const int c = m_random.nextInt32();
        m_link = c;
        // The remainder takes the sign of the draw, so it lies in -65535..65535; dropping the sign
        // gives a key of 0..65535.
        const int k = c % 65536;
        return k < 0 ? -k : k;
    }

private:
    JavaRandom m_random{0};
    qint64 m_link;
};

bool isBase36Digit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// A base-36 number made of digits only (no sign, no blanks).
bool readBase36(const QString &text, int *value)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!isBase36Digit(c))
            return false;
    }
    return Scalars::fromString(text, value, 36);
}

} // namespace

QString PasswordEncryptor::encryptPassword(const QString &password)
{
    KeyStream keys;
    QString text;
    for (QChar unit : password) {
        const QString digits = QString::number(int(unit.unicode()) + keys.next(), 36);
        // A sum of 1000 is "rs" in base 36 and is stored as "2rs". The largest sum, 131070, needs
        // four digits, so the length always fits in one.
        text += QString::number(digits.size(), 36) + digits;
    }
    return StringUtil::reversed(text);
}

QString PasswordEncryptor::decryptPassword(const QString &encrypted)
{
    const QString text = StringUtil::reversed(encrypted);
    if (text.isEmpty())
        return QString();
    KeyStream keys;
    QString password;
    qsizetype pos = 0;
    while (pos < text.size()) {
        int length = 0;
        if (!readBase36(text.mid(pos, 1), &length))
            return QString();
        int value = 0;
        // A length of 0, or a text that ends after the length digit, gives an empty string here,
        // which readBase36() refuses.
        if (!readBase36(text.mid(pos + 1, length), &value))
            return QString();
        password += QChar(char16_t(quint16(value - keys.next())));
        // Skips the length digit and the digits it announced.
        pos += qsizetype(length) + 1;
    }
    return password;
}

void PasswordEncryptor::setInitialSeed(qint32 seed)
{
    g_initialSeed.store(seed, std::memory_order_relaxed);
}

qint32 PasswordEncryptor::initialSeed()
{
    return g_initialSeed.load(std::memory_order_relaxed);
}
