#pragma once

#include <QString>

// Strength of the noise suppression of captured audio.
class NoiseSuppressionLevel
{
public:
    enum Value : qint8 {
        Low = 0,
        Moderate = 1,
        High = 2,
        VeryHigh = 3,
    };

    constexpr NoiseSuppressionLevel(Value value = Moderate) : m_value(value) {}

    constexpr Value value() const { return m_value; }
    // A number outside the table is logged and gives Moderate.
    static NoiseSuppressionLevel fromInt(int value);
    QString name() const;

    constexpr bool operator==(const NoiseSuppressionLevel &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const NoiseSuppressionLevel &other) const { return m_value != other.m_value; }

private:
    Value m_value;
};
