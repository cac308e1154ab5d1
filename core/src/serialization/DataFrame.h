#pragma once

#include <QByteArray>
#include <QString>

// One frame of the TCP stream: the signature, a 32-bit payload length, a 32-bit
// checksum of the payload and the payload, all little-endian.
class DataFrame
{
public:
    static constexpr char DataFrameSignature[] = "ZOVUVEZ:";
    static constexpr int SignatureSize = 8;
    static constexpr int HeaderSize = 16;
    static constexpr int DefaultMaxDataLength = 8 * 1024 * 1024;

    // A null frame: the absence of a frame.
    DataFrame() = default;
    explicit DataFrame(const QByteArray &data);

    bool isNull() const { return m_isNull; }
    const QByteArray &data() const { return m_data; }

    static int checksum(const QByteArray &data);
    QByteArray toByteArray() const;

    // Cuts the next complete frame off the front of the buffer. Returns a null frame
    // when no complete frame is there yet or when the frame was refused; stray bytes
    // and refused frames are logged and dropped.
    static DataFrame readFrom(QByteArray *buffer, int maxDataLength);
    // The same for a peer whose stream must hold nothing but frames: bytes that are no
    // signature, a length over the limit or a wrong checksum set *isBroken, are logged
    // and end the reading (the buffer is cleared); nothing inside a refused frame is
    // ever looked at. *isBroken is left alone otherwise.
    static DataFrame readStrictlyFrom(QByteArray *buffer, int maxDataLength, bool *isBroken);

    QString toString() const;

private:
    bool m_isNull = true;
    QByteArray m_data;
};
