#pragma once

#include <QByteArray>

#include <ostream>

// Bytes from spaced hexadecimal text: hexBytes("06 07 00 00 00").
inline QByteArray hexBytes(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray spacedHex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper();
}
