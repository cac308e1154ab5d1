/*
 * Decodes little-endian values from a byte array that is pointed to, not copied, with one position
 * shared by the reads. The number readers are stamped out per type from readNumber, which, like
 * readByteArray, first asks isNextDataAvailable and moves the position only once the value is
 * taken. The array's size is looked up anew on each call, so it may change between reads.
 */
#include "serialization/ByteArrayReader.h"

#include <QtEndian>

#include <cstring>
#include <type_traits>

ByteArrayReader::ByteArrayReader(const QByteArray *data) : m_data(data) {}

bool ByteArrayReader::seek(qint64 pos)
{
    if (pos < 0 || pos > m_data->size())
        return false;
    m_pos = pos;
    return true;
}

qint64 ByteArrayReader::bytesLeft() const
{
    return qMax<qint64>(0, m_data->size() - m_pos);
}

bool ByteArrayReader::atEnd() const
{
    return m_pos >= m_data->size();
}

bool ByteArrayReader::isNextDataAvailable(qint64 count) const
{
    // Subtracting the position, instead of adding it to count, keeps a huge count from
    // overflowing. With 10 bytes and position 8, a count of 2 fits and 3 does not.
    return count >= 0 && count <= m_data->size() - m_pos;
}

bool ByteArrayReader::readByteArray(qint64 count, QByteArray *value)
{
    if (!isNextDataAvailable(count))
        return false;
    *value = m_data->mid(m_pos, count);
    m_pos += count;
    return true;
}

QByteArray ByteArrayReader::readRemaining()
{
    // The array may have shrunk below the position since the last read.
    const QByteArray rest = m_pos < m_data->size() ? m_data->mid(m_pos) : QByteArray();
    m_pos = m_data->size();
    return rest;
}

template <typename T>
bool ByteArrayReader::readNumber(T *value)
{
    if (!isNextDataAvailable(sizeof(T)))
        return false;
    const char *p = m_data->constData() + m_pos;
    if constexpr (std::is_floating_point_v<T>) {
        using Bits = std::conditional_t<sizeof(T) == 4, quint32, quint64>;
        // The byte order is converted on an unsigned integer of the same width; memcpy then moves
        // the bits into the floating-point value unchanged.
        const Bits bits = qFromLittleEndian<Bits>(p);
        std::memcpy(value, &bits, sizeof(T));
    } else {
        *value = qFromLittleEndian<T>(p);
    }
    m_pos += qint64(sizeof(T));
    return true;
}

// The value form starts from 0 because readNumber leaves its target alone when too few bytes
// remain.
#define OMBRIX_BYTE_READER_DEFINE(Suffix, Type)                                                     \
    bool ByteArrayReader::read##Suffix(Type *value) { return readNumber(value); }                  \
    Type ByteArrayReader::read##Suffix()                                                           \
    {                                                                                              \
        Type value = 0;                                                                            \
        readNumber(&value);                                                                        \
        return value;                                                                              \
    }
OMBRIX_BYTE_READER_DEFINE(Int8, signed char)
OMBRIX_BYTE_READER_DEFINE(UInt8, unsigned char)
OMBRIX_BYTE_READER_DEFINE(Int16, short)
OMBRIX_BYTE_READER_DEFINE(UInt16, unsigned short)
OMBRIX_BYTE_READER_DEFINE(Int32, int)
OMBRIX_BYTE_READER_DEFINE(UInt32, unsigned int)
OMBRIX_BYTE_READER_DEFINE(Int64, long long)
OMBRIX_BYTE_READER_DEFINE(UInt64, unsigned long long)
OMBRIX_BYTE_READER_DEFINE(Float, float)
OMBRIX_BYTE_READER_DEFINE(Double, double)
#undef OMBRIX_BYTE_READER_DEFINE

bool ByteArrayReader::readInt64List(QList<long long> *values, qint64 count)
{
    if (count < -1)
        return false;
    // Rounds down: with 20 bytes left, a count of -1 reads two values and leaves 4 bytes unread.
    const qint64 available = bytesLeft() / 8;
    if (count == -1)
        count = available;
    else if (count > available)
        return false;

    QList<long long> result(count);
    const char *p = m_data->constData() + m_pos;
    for (long long &value : result) {
        value = qFromLittleEndian<qint64>(p);
        p += 8;
    }
    *values = std::move(result);
    m_pos += 8 * count;
    return true;
}

QList<long long> ByteArrayReader::readInt64List(qint64 count)
{
    // Stays empty when the read is refused, so a failure looks the same as a count of 0.
    QList<long long> values;
    readInt64List(&values, count);
    return values;
}
