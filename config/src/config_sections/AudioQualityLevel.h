#pragma once

#include <QString>

// Encoder bitrate step of an audio stream.
class AudioQualityLevel
{
public:
    enum Value : qint8 {
        Low = 0,
        Moderate = 1,
        High = 2,
        Ultra = 3,
    };

    constexpr AudioQualityLevel(Value value = High) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    // A number outside the table is logged and gives High.
    static AudioQualityLevel fromInt(int value);
    QString name() const;
    // Bits per second.
    int toVoipBitrate() const;
    int toAudioStreamingBitrate() const;

    constexpr bool operator==(const AudioQualityLevel &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const AudioQualityLevel &other) const { return m_value != other.m_value; }

private:
    Value m_value;
};
