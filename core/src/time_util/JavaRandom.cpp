/*
 * Reproduces the number sequence of java.util.Random. The various draws all go through next(),
 * which advances the 48-bit state, so their order and number determine later results.
 */
#include "time_util/JavaRandom.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace {

constexpr quint64 Multiplier = 0x5DEECE66DULL;
constexpr quint64 Addend = 0xBULL;
constexpr quint64 Mask = (quint64(1) << 48) - 1;

} // namespace

JavaRandom::JavaRandom()
    : JavaRandom(QDateTime::currentMSecsSinceEpoch())
{
}

JavaRandom::JavaRandom(qint64 seed)
{
    setSeed(seed);
}

void JavaRandom::setSeed(qint64 seed)
{
    m_seed = qint64((quint64(seed) ^ Multiplier) & Mask);
    // A Gaussian left over from the old seed would break the repeatability of the new sequence.
    m_haveNextNextGaussian = false;
}

int JavaRandom::next(int bits)
{
    const quint64 state = (quint64(m_seed) * Multiplier + Addend) & Mask;
    m_seed = qint64(state);
    // The low 32 bits of the shifted state, taken as a signed int.
    return int(quint32(state >> (48 - bits)));
}

bool JavaRandom::nextBoolean()
{
    return next(1) != 0;
}

int JavaRandom::nextInt32()
{
    return next(32);
}

int JavaRandom::nextInt32(int bound)
{
    // 64-bit magnitude: |INT_MIN| does not fit an int.
    const qint64 m = bound < 0 ? -qint64(bound) : qint64(bound);
    qint64 value;
    if ((m & (m - 1)) == 0) {
        // A power of two takes the high bits: m = 8 yields next(31) >> 28. Bound 0 also lands here
        // and yields 0, yet still advances the state.
        value = (m * qint64(next(31))) >> 31;
    } else {
        qint64 bits;
        // Redraws from the incomplete last block, which would favour small values. For m = 3 the
        // draws 2147483646 and 2147483647 are rejected.
        do {
            bits = next(31);
            value = bits % m;
        } while (bits - value + (m - 1) > std::numeric_limits<int>::max());
    }
    return int(bound < 0 ? -value : value);
}

qint64 JavaRandom::nextInt64()
{
    const quint64 high = quint64(qint64(next(32))) << 32;
    // The low word is sign-extended, so a negative one takes 1 off the high word, as in Java.
    return qint64(high + quint64(qint64(next(32))));
}

float JavaRandom::nextFloat()
{
    return float(next(24)) / float(1 << 24);
}

double JavaRandom::nextDouble()
{
    const qint64 high = qint64(next(26)) << 27;
    return double(high + next(27)) * 0x1.0p-53;
}

double JavaRandom::nextGaussian()
{
    if (m_haveNextNextGaussian) {
        m_haveNextNextGaussian = false;
        return m_nextNextGaussian;
    }
    double v1, v2, s;
    do {
        v1 = 2 * nextDouble() - 1;
        v2 = 2 * nextDouble() - 1;
        s = v1 * v1 + v2 * v2;
    } while (s >= 1 || s == 0);
    // The polar method yields two values per accepted point; the second waits for the next call.
    const double multiplier = std::sqrt(-2 * std::log(s) / s);
    m_nextNextGaussian = v2 * multiplier;
    m_haveNextNextGaussian = true;
    return v1 * multiplier;
}
