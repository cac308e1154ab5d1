/*
 * Decodes hex text strictly, pair by pair, and folds bytes into a 64-bit hash.
 */
#include "prime/ByteArrayUtil.h"

#include <QDebug>

#include <cctype>

bool ByteArrayUtil::fromHex(const QByteArray &hexEncoded, QByteArray *decoded)
{
    if (hexEncoded.size() % 2 != 0) {
        qCritical() << "Wrong hexEncoded arg:" << QString::fromLatin1(hexEncoded);
        return false;
    }
    // Collected in a local, so that a bad pair near the end cannot leave half a result in
    // *decoded. Empty input succeeds with an empty array.
    QByteArray result;
    result.reserve(hexEncoded.size() / 2);
    for (qsizetype i = 0; i < hexEncoded.size(); i += 2) {
        const QByteArray pair = hexEncoded.mid(i, 2);
        bool ok = false;
        const ushort value = pair.toUShort(&ok, 16);
        // toUShort also takes a sign or blanks; a pair must be two hex digits.
        if (!ok || !isxdigit(static_cast<unsigned char>(pair.at(0)))
            || !isxdigit(static_cast<unsigned char>(pair.at(1)))) {
            qCritical() << "Wrong hexEncoded arg:" << QString::fromLatin1(hexEncoded);
            return false;
        }
        result.append(static_cast<char>(value));
    }
    *decoded = result;
    return true;
}

qint64 ByteArrayUtil::int64HashCode(const QByteArray &bytes)
{
    // Unsigned, because signed overflow is undefined. The bytes 01 FF count as 1 and -1, giving 1
    // * 31 - 1 = 30.
    quint64 h = 0;
    for (char c : bytes)
        h = h * 31u + quint64(qint64(static_cast<signed char>(c)));
    return qint64(h);
}
