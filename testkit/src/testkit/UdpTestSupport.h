#pragma once

#include "serialization/ArgList.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QtEndian>

namespace udp_test {

inline const QByteArray testKey =
    QByteArray::fromHex("8899aabbccddeeff00112233445566778899aabbccddeeff0011223344556677");
inline const QByteArray otherKey =
    QByteArray::fromHex("0899aabbccddeeff00112233445566778899aabbccddeeff0011223344556677");
inline const QByteArray sessionId = QByteArray("session-0123456789abcdefghijklmn"); // 32 bytes

// The session hash computed independently of the protocol library.
inline QByteArray sha1Head(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).left(16);
}

inline qint32 le32(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

// The ArgList of byte arrays, as a peer would write it.
inline QByteArray byteArrayList(std::initializer_list<QByteArray> elements)
{
    ArgList list;
    for (const QByteArray &element : elements)
        list.appendByteArray(element);
    return list.data();
}

} // namespace udp_test
