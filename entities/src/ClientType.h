/*
 * Small value class around a platform number, starting as Unknown when default-built, which is
 * also what fromInt() falls back to.
 */
#pragma once

#include <QString>

// The platform of a client.
class ClientType
{
public:
    enum Value : quint8 {
        Unknown = 0,
        Windows = 1,
        MacOS = 2,
        LinuxDesktop = 3,
        Android = 4,
        iOS = 5,
        Web = 6,
    };

    ClientType() = default;
    ClientType(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static ClientType fromInt(int intValue);
    QString name() const;
    // True for 4 and 5 only; Web and Unknown count as not mobile.
    bool isMobile() const { return m_value == Android || m_value == iOS; }

    // The type of this program.
    static ClientType currentType() { return LinuxDesktop; }

    friend bool operator==(ClientType a, ClientType b) { return a.m_value == b.m_value; }
    friend bool operator!=(ClientType a, ClientType b) { return a.m_value != b.m_value; }

private:
    Value m_value = Unknown;
};
