/*
 * Appends each value to the end of one growing array, in the layout that ByteArrayReader decodes;
 * the typed writers are macro-made wrappers around writeNumber.
 */
#include "serialization/ByteArrayWriter.h"

#include <QtEndian>

#include <cstring>
#include <type_traits>

void ByteArrayWriter::writeByteArray(const QByteArray &bytes)
{
    m_data.append(bytes);
}

void ByteArrayWriter::writeRawData(const char *data, int length)
{
    // A null pointer writes nothing, whatever the length, and must not reach strlen.
    if (!data)
        return;
    m_data.append(data, length < 0 ? qsizetype(std::strlen(data)) : qsizetype(length));
}

template <typename T>
void ByteArrayWriter::writeNumber(T value)
{
    char buffer[sizeof(T)];
    if constexpr (std::is_floating_point_v<T>) {
        using Bits = std::conditional_t<sizeof(T) == 4, quint32, quint64>;
        // Floating-point bits pass through an unsigned integer of equal size, so the byte order
        // conversion treats them like any integer.
        Bits bits;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian(bits, buffer);
    } else {
        qToLittleEndian(value, buffer);
    }
    m_data.append(buffer, qsizetype(sizeof(T)));
}

#define OMBRIX_BYTE_WRITER_DEFINE(Suffix, Type)                                                     \
    void ByteArrayWriter::write##Suffix(Type value) { writeNumber(value); }
OMBRIX_BYTE_WRITER_DEFINE(Int8, signed char)
OMBRIX_BYTE_WRITER_DEFINE(UInt8, unsigned char)
OMBRIX_BYTE_WRITER_DEFINE(Int16, short)
OMBRIX_BYTE_WRITER_DEFINE(UInt16, unsigned short)
OMBRIX_BYTE_WRITER_DEFINE(Int32, int)
OMBRIX_BYTE_WRITER_DEFINE(UInt32, unsigned int)
OMBRIX_BYTE_WRITER_DEFINE(Int64, long long)
OMBRIX_BYTE_WRITER_DEFINE(UInt64, unsigned long long)
OMBRIX_BYTE_WRITER_DEFINE(Float, float)
OMBRIX_BYTE_WRITER_DEFINE(Double, double)
#undef OMBRIX_BYTE_WRITER_DEFINE

void ByteArrayWriter::writeInt64List(const QList<long long> &values)
{
    // With no count in front, the reading side must know the number of values or take all that are
    // left.
    for (const long long value : values)
        writeNumber(value);
}
