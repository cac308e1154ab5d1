/*
 * Wraps payloads into checksummed frames and cuts them out of a receive buffer again. The caller
 * owns the buffer and keeps it between calls: an incomplete frame stays in it until more bytes
 * have been appended. The two readers differ in how they treat bad input: readFrom skips ahead to
 * the next signature, while readStrictlyFrom gives up the whole stream. Both check the length
 * before they wait for the payload, and the checksum only once the payload is complete.
 */
#include "serialization/DataFrame.h"

#include <QDebug>
#include <QtEndian>

namespace {
QByteArrayView signature()
{
    // The explicit size leaves out the terminating zero of the string literal.
    return QByteArrayView(DataFrame::DataFrameSignature, DataFrame::SignatureSize);
}
} // namespace

// A frame with an empty payload is not null; it is sent as a bare 16-byte header with checksum 0.
DataFrame::DataFrame(const QByteArray &data) : m_isNull(false), m_data(data) {}

int DataFrame::checksum(const QByteArray &data)
{
    // h = h * 31 + byte over signed bytes, modulo 2^32. Eight bytes at a time with
    // the powers of 31 precomputed, which gives the same result without the long
    // multiply-add dependency chain.
    constexpr quint32 P1 = 31u, P2 = P1 * 31u, P3 = P2 * 31u, P4 = P3 * 31u, P5 = P4 * 31u,
                      P6 = P5 * 31u, P7 = P6 * 31u, P8 = P7 * 31u;
    // Sign-extends before the conversion to unsigned, so byte 0xFF counts as -1 modulo 2^32,
    // whether or not plain char is signed on the platform.
    const auto b = [](char c) { return quint32(qint32(static_cast<signed char>(c))); };
    const char *p = data.constData();
    const qsizetype n = data.size();
    quint32 h = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        // Eight steps unrolled: the old hash moves up by 31^8 and the first byte by 31^7, down to
        // the last byte unscaled. Ten bytes take one round here and two in the loop below.
        h = h * P8 + b(p[i]) * P7 + b(p[i + 1]) * P6 + b(p[i + 2]) * P5 + b(p[i + 3]) * P4
            + b(p[i + 4]) * P3 + b(p[i + 5]) * P2 + b(p[i + 6]) * P1 + b(p[i + 7]);
    }
    for (; i < n; ++i)
        h = h * P1 + b(p[i]);
    return qint32(h);
}

QByteArray DataFrame::toByteArray() const
{
    QByteArray bytes;
    bytes.reserve(HeaderSize + m_data.size());
    bytes.append(signature());
    char number[4];
    // The length goes to offset 8 and the checksum to offset 12, where both readers look for them.
    // A 5-byte payload makes a 21-byte frame.
    qToLittleEndian<qint32>(qint32(m_data.size()), number);
    bytes.append(number, 4);
    qToLittleEndian<qint32>(checksum(m_data), number);
    bytes.append(number, 4);
    bytes.append(m_data);
    return bytes;
}

DataFrame DataFrame::readFrom(QByteArray *buffer, int maxDataLength)
{
    // Bytes dropped from the front are only counted in 'start' and removed once on
    // the way out, so a buffer full of refused headers costs linear time.
    qint64 start = 0;
    const auto dropConsumed = [&] {
        buffer->remove(0, start);
        start = 0;
    };

    qint64 maxLength = maxDataLength;
    for (;;) {
        if (start >= buffer->size()) {
            dropConsumed();
            return DataFrame();
        }
        const qint64 index = buffer->indexOf(signature(), start);
        // Without a full signature the unmatched bytes stay in the buffer, since its end may hold
        // the first part of a signature still arriving.
        if (index < 0) {
            dropConsumed();
            return DataFrame();
        }
        if (index > start) {
            qCritical() << "Data frame signature " << DataFrameSignature << " found at index"
                        << (index - start)
                        << " while expected at zero index. All previous data will be ignored.";
            start = index;
        }
        if (buffer->size() - start < HeaderSize) {
            dropConsumed();
            return DataFrame();
        }

        const char *header = buffer->constData() + start;
        const qint32 length = qFromLittleEndian<qint32>(header + SignatureSize);
        const qint32 expectedChecksum = qFromLittleEndian<qint32>(header + SignatureSize + 4);
        if (length < 0 || length > maxLength) {
            qCritical() << "Invalid dataLength: " << length;
            // Only the signature is skipped, not the claimed length, which cannot be relied on.
            // The search goes on right behind it and so finds a frame that starts within the
            // refused header.
            start += SignatureSize;
            maxLength = DefaultMaxDataLength;
            continue;
        }
        // The sum is formed in 64 bits, so a length near the int limit cannot overflow it.
        if (buffer->size() - start < HeaderSize + qint64(length)) {
            dropConsumed();
            return DataFrame();
        }

        const QByteArray payload = buffer->mid(start + HeaderSize, length);
        // The frame leaves the buffer before its checksum is compared, so a damaged one is not met
        // again by the next call.
        start += HeaderSize + qint64(length);
        dropConsumed();

        const int actualChecksum = checksum(payload);
        if (actualChecksum != expectedChecksum) {
            qCritical() << "Wrong checksum: " << actualChecksum << ", while" << expectedChecksum
                        << "expected";
            return DataFrame();
        }
        return DataFrame(payload);
    }
}

DataFrame DataFrame::readStrictlyFrom(QByteArray *buffer, int maxDataLength, bool *isBroken)
{
    const auto broken = [&] {
        buffer->clear();
        *isBroken = true;
        return DataFrame();
    };
    // Compares as many bytes as have arrived, up to 8, so a wrong first byte is noticed at once.
    // An empty buffer or a matching start of 3 bytes passes and waits for more.
    const qsizetype prefix = qMin<qsizetype>(buffer->size(), SignatureSize);
    if (QByteArrayView(*buffer).first(prefix) != signature().first(prefix)) {
        qCritical() << "Data frame signature expected at zero index; the stream is broken";
        return broken();
    }
    if (buffer->size() < HeaderSize)
        return DataFrame();
    const qint32 length = qFromLittleEndian<qint32>(buffer->constData() + SignatureSize);
    const qint32 expectedChecksum = qFromLittleEndian<qint32>(buffer->constData() + SignatureSize + 4);
    if (length < 0 || length > maxDataLength) {
        qCritical() << "Invalid dataLength: " << length;
        return broken();
    }
    if (buffer->size() < HeaderSize + qint64(length))
        return DataFrame();
    const QByteArray payload = buffer->mid(HeaderSize, length);
    const int actualChecksum = checksum(payload);
    if (actualChecksum != expectedChecksum) {
        qCritical() << "Wrong checksum: " << actualChecksum << ", while" << expectedChecksum << "expected";
        return broken();
    }
    buffer->remove(0, HeaderSize + qint64(length));
    return DataFrame(payload);
}

QString DataFrame::toString() const
{
    if (m_isNull)
        return QStringLiteral("DataFrame[Null]");
    return QStringLiteral("DataFrame[m_data.length()=") + QString::number(m_data.size())
        + QStringLiteral(", checksum(m_data)=") + QString::number(checksum(m_data), 16) + QLatin1Char(']');
}
