#pragma once

#include <QByteArray>

class ByteArrayUtil
{
public:
    ByteArrayUtil() = delete;

    // Pairs of hex digits, either case; false (and a critical log) for an odd length or
    // a bad pair, with the target untouched.
    static bool fromHex(const QByteArray &hexEncoded, QByteArray *decoded);
    // h = h * 31 + (signed) byte, 64-bit wrapping.
    static qint64 int64HashCode(const QByteArray &bytes);
};
