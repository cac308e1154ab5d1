/*
 * Turns a logger configuration into a versioned byte string or its hex text, and back. Writing
 * appends the fields in a fixed order and reading picks them up at fixed offsets, so a change to
 * one side must be made in the other and in HeaderSize. Hex text passes through the digit check in
 * fromHex and then through fromByteArray, which checks version and length before it reads the
 * settings. Input that fails a check gives a default configuration, not a partly filled one.
 */
#include "application_logger/impl/ConfigUtil.h"

#include <QDebug>
#include <QtEndian>

#include <type_traits>

namespace application_logger_impl {

namespace {

template<typename T>
void appendLittleEndian(QByteArray *bytes, T value)
{
    char buffer[sizeof(T)];
    qToLittleEndian(value, buffer);
    bytes->append(buffer, sizeof(T));
}

template<typename T>
T readLittleEndian(const QByteArray &bytes, int offset)
{
    using Unsigned = std::make_unsigned_t<T>;
    // Unsigned, and each byte taken through uchar, so that a byte from 0x80 up is not
    // sign-extended over the others. Bytes 2C 01 00 00 give 0x2C + 0x100 = 300.
    Unsigned value = 0;
    for (int i = 0; i < int(sizeof(T)); ++i)
        value |= Unsigned(uchar(bytes.at(offset + i))) << (8 * i);
    return T(value);
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArray ConfigUtil::toByteArray(const ApplicationLoggerConfig &config)
{
    // Encoded first because the length field counts UTF-8 bytes, not characters.
    const QByteArray filter = config.logEventFilterConfig().toUtf8();
    QByteArray bytes;
    bytes.reserve(HeaderSize + filter.size());
    bytes.append(char(1));
    bytes.append(char(config.writeLogEventsToSystemConsole() ? 1 : 0));
    bytes.append(char(config.writeLogEventsToLogFile() ? 1 : 0));
    bytes.append(char(qint8(config.logSeverity().toInt())));
    appendLittleEndian<qint64>(&bytes, config.logFileMaximumSizeInBytes());
    appendLittleEndian<qint32>(&bytes, config.logFilesMaximumNumber());
    bytes.append(char(config.isLogFilterEnabled() ? 1 : 0));
    appendLittleEndian<qint32>(&bytes, qint32(filter.size()));
    bytes.append(filter);
    return bytes;
}

QString ConfigUtil::toHex(const ApplicationLoggerConfig &config)
{
    return QString::fromLatin1(toByteArray(config).toHex());
}

ApplicationLoggerConfig ConfigUtil::fromByteArray(const QByteArray &bytes)
{
    if (bytes.size() < HeaderSize || bytes.at(0) != 1)
        return ApplicationLoggerConfig();
    const qint32 filterLength = readLittleEndian<qint32>(bytes, 17);
    // The sum is formed in 64 bits, so a huge length cannot overflow it. It must match exactly: a
    // filter of 5 bytes needs 26 in total, and both missing and surplus bytes are refused.
    if (filterLength < 0 || qint64(HeaderSize) + filterLength != bytes.size())
        return ApplicationLoggerConfig();
    const bool console = bytes.at(1) != 0;
    const bool file = bytes.at(2) != 0;
    // The qint8 cast brings back a negative severity: -1 is stored as byte FF.
    const LogSeverity severity = LogSeverity::fromInt(qint8(bytes.at(3)));
    const qint64 size = readLittleEndian<qint64>(bytes, 4);
    const qint32 count = readLittleEndian<qint32>(bytes, 12);
    const bool filterEnabled = bytes.at(16) != 0;
    const QString filter = QString::fromUtf8(bytes.constData() + HeaderSize, filterLength);
    return ApplicationLoggerConfig(console, file, severity, size, count, filterEnabled, filter,
                                   QString());
}

bool ConfigUtil::fromHex(const QByteArray &hex, QByteArray *bytes)
{
    bytes->clear();
    if (hex.size() % 2 != 0)
        return false;
    bytes->reserve(hex.size() / 2);
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const int high = hexDigit(hex.at(i));
        const int low = hexDigit(hex.at(i + 1));
        if (high < 0 || low < 0) {
            // The caller is left with no half-decoded bytes.
            bytes->clear();
            return false;
        }
        bytes->append(char(high * 16 + low));
    }
    return true;
}

ApplicationLoggerConfig ConfigUtil::fromHex(const QString &hex)
{
    QByteArray bytes;
    if (!fromHex(hex.toUtf8(), &bytes)) {
        qCritical() << "Wrong hexEncoded arg:" << hex;
        return ApplicationLoggerConfig();
    }
    return fromByteArray(bytes);
}

} // namespace application_logger_impl
