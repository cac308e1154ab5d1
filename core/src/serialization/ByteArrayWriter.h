#pragma once

#include <QByteArray>
#include <QList>

// Appends little-endian numbers and raw bytes to a byte array it owns.
class ByteArrayWriter
{
public:
    ByteArrayWriter() = default;

    void writeByteArray(const QByteArray &bytes);
    // With a negative length, writes the bytes up to the first zero byte.
    void writeRawData(const char *data, int length);

    void writeInt8(signed char value);
    void writeUInt8(unsigned char value);
    void writeInt16(short value);
    void writeUInt16(unsigned short value);
    void writeInt32(int value);
    void writeUInt32(unsigned int value);
    void writeInt64(long long value);
    void writeUInt64(unsigned long long value);
    void writeFloat(float value);
    void writeDouble(double value);

    // Every value as 8 bytes, without a count.
    void writeInt64List(const QList<long long> &values);

    QByteArray data() const { return m_data; }

private:
    template <typename T>
    void writeNumber(T value);

    QByteArray m_data;
};
