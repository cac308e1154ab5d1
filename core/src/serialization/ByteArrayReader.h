#pragma once

#include <QByteArray>
#include <QList>

// Reads little-endian numbers and raw bytes from a byte array, position by position.
// A read that does not fit in the remaining bytes fails as a whole and leaves the
// position where it was. The array must outlive the reader.
class ByteArrayReader
{
public:
    explicit ByteArrayReader(const QByteArray *data);

    bool seek(qint64 pos);
    qint64 pos() const { return m_pos; }
    qint64 bytesLeft() const;
    bool atEnd() const;
    // False for a negative count.
    bool isNextDataAvailable(qint64 count) const;

    bool readByteArray(qint64 count, QByteArray *value);
    QByteArray readRemaining();

    bool readInt8(signed char *value);
    bool readUInt8(unsigned char *value);
    bool readInt16(short *value);
    bool readUInt16(unsigned short *value);
    bool readInt32(int *value);
    bool readUInt32(unsigned int *value);
    bool readInt64(long long *value);
    bool readUInt64(unsigned long long *value);
    bool readFloat(float *value);
    bool readDouble(double *value);

    // Value forms: 0 when the value is not available (the position stays).
    signed char readInt8();
    unsigned char readUInt8();
    short readInt16();
    unsigned short readUInt16();
    int readInt32();
    unsigned int readUInt32();
    long long readInt64();
    unsigned long long readUInt64();
    float readFloat();
    double readDouble();

    // Reads count 64-bit values, or with count -1 all whole values that are left.
    bool readInt64List(QList<long long> *values, qint64 count);
    QList<long long> readInt64List(qint64 count);

private:
    template <typename T>
    bool readNumber(T *value);

    const QByteArray *m_data;
    qint64 m_pos = 0;
};
