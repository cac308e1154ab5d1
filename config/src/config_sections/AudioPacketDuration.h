#pragma once

#include <QString>

// Audio per packet of a stream.
class AudioPacketDuration
{
public:
    enum Value : qint8 {
        LowLatency = 0,
        Balanced = 1,
        HighStability = 2,
        UltraStability = 3,
    };

    constexpr AudioPacketDuration(Value value = Balanced) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    // A number outside the table is logged and gives Balanced.
    static AudioPacketDuration fromInt(int value);
    QString name() const;
    int toMilliseconds() const;

    constexpr bool operator==(const AudioPacketDuration &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const AudioPacketDuration &other) const { return m_value != other.m_value; }

private:
    Value m_value;
};
