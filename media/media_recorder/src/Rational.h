#pragma once

#include <QDebug>
#include <QMetaType>

namespace media_recorder {

// An exact fraction laid out as FFmpeg's AVRational, for frame rates and time bases.
// Nothing reduces a value on its own: 50/2 stays 50/2 and is not equal to 25/1.
class Rational
{
public:
    constexpr Rational() = default;
    constexpr Rational(int numerator, int denominator) : m_numerator(numerator), m_denominator(denominator) {}

    constexpr int numerator() const { return m_numerator; }
    constexpr int denominator() const { return m_denominator; }
    // The inverse as stored (denominator over numerator).
    constexpr Rational inverted() const { return Rational(m_denominator, m_numerator); }
    double toDouble() const;

    // FFmpeg's greatest common divisor of two rationals; 0/1 when there is none.
    static Rational greaterCommonDivisor(const Rational &a, const Rational &b);
    // The nearest fraction whose terms do not exceed `maximum`.
    static Rational fromRatioF(double value, int maximum);

    Rational &reduce();
    Rational reduced() const;

    Rational operator+(const Rational &other) const;
    Rational operator-(const Rational &other) const;
    Rational operator*(const Rational &other) const;
    Rational operator/(const Rational &other) const;
    Rational &operator+=(const Rational &other) { return *this = *this + other; }
    Rational &operator-=(const Rational &other) { return *this = *this - other; }
    Rational &operator*=(const Rational &other) { return *this = *this * other; }
    Rational &operator/=(const Rational &other) { return *this = *this / other; }

    // Ordering that also ranks infinities (x/0) and 0/0; see Rational.cpp.
    bool operator<(const Rational &other) const;
    bool operator>(const Rational &other) const { return other < *this; }
    bool operator<=(const Rational &other) const { return !(other < *this); }
    bool operator>=(const Rational &other) const { return !(*this < other); }
    // Terms compared as stored.
    constexpr bool operator==(const Rational &other) const
    {
        return m_numerator == other.m_numerator && m_denominator == other.m_denominator;
    }
    constexpr bool operator!=(const Rational &other) const { return !(*this == other); }

private:
    int m_numerator = 0;
    int m_denominator = 1;
};

// Rational{25/1}
QDebug operator<<(QDebug debug, const Rational &rational);

} // namespace media_recorder

Q_DECLARE_METATYPE(media_recorder::Rational)
