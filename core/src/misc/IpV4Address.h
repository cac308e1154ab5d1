#pragma once

#include <QString>

// An IPv4 address; the first dotted number is the most significant byte.
class IpV4Address
{
public:
    IpV4Address() = default;
    explicit IpV4Address(quint32 value);

    bool isNull() const { return m_isNull; }
    quint32 value() const { return m_value; }

    bool operator==(const IpV4Address &other) const { return m_isNull == other.m_isNull && m_value == other.m_value; }
    bool operator!=(const IpV4Address &other) const { return !(*this == other); }

    // Eight lowercase hex digits.
    QString toHexString() const;
    // Four decimal parts 0..255; anything else gives a null address.
    static IpV4Address fromDotSeparatedString(const QString &text);
    static QString toDotSeparatedString(quint32 value);

private:
    bool m_isNull = true;
    quint32 m_value = 0;
};
