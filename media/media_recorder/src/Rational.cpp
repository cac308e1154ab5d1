#include "Rational.h"

#include <climits>

extern "C" {
#include <libavutil/rational.h>
}

namespace media_recorder {

namespace {

AVRational toAv(const Rational &r)
{
    return AVRational{r.numerator(), r.denominator()};
}

Rational fromAv(const AVRational &r)
{
    return Rational(r.num, r.den);
}

} // namespace

static_assert(sizeof(Rational) == sizeof(AVRational));

double Rational::toDouble() const
{
    return static_cast<double>(m_numerator) / static_cast<double>(m_denominator);
}

Rational Rational::greaterCommonDivisor(const Rational &a, const Rational &b)
{
    return fromAv(av_gcd_q(toAv(a), toAv(b), INT_MAX, AVRational{0, 1}));
}

Rational Rational::fromRatioF(double value, int maximum)
{
    return fromAv(av_d2q(value, maximum));
}

Rational &Rational::reduce()
{
    av_reduce(&m_numerator, &m_denominator, m_numerator, m_denominator, INT_MAX);
    return *this;
}

Rational Rational::reduced() const
{
    Rational copy = *this;
    return copy.reduce();
}

Rational Rational::operator+(const Rational &other) const
{
    return fromAv(av_add_q(toAv(*this), toAv(other)));
}

Rational Rational::operator-(const Rational &other) const
{
    return fromAv(av_sub_q(toAv(*this), toAv(other)));
}

Rational Rational::operator*(const Rational &other) const
{
    return fromAv(av_mul_q(toAv(*this), toAv(other)));
}

Rational Rational::operator/(const Rational &other) const
{
    return fromAv(av_div_q(toAv(*this), toAv(other)));
}

// The cross product decides, its sign flipped once per negative denominator. When it is
// zero: equal finite values are not less; of two infinities the negative one is less;
// zero over anything differs from zero over a different denominator both ways; and of
// a zero and a non-zero term the 0/0 or zero-numerator side is less.
bool Rational::operator<(const Rational &other) const
{
    const qint64 an = m_numerator;
    const qint64 ad = m_denominator;
    const qint64 bn = other.m_numerator;
    const qint64 bd = other.m_denominator;
    const qint64 d = an * bd - bn * ad;
    if (d != 0) {
        const bool negative = (d < 0) != (ad < 0) != (bd < 0);
        return negative;
    }
    if (ad != 0 && bd != 0)
        return false;
    if (an != 0 && bn != 0)
        return an < 0 && bn >= 0;
    if (an == 0 && bn == 0)
        return ad != bd;
    return ad == 0 || an == 0;
}

QDebug operator<<(QDebug debug, const Rational &rational)
{
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Rational{" << rational.numerator() << "/" << rational.denominator() << "}";
    return debug;
}

} // namespace media_recorder
