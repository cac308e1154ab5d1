#pragma once

#include <QtGlobal>

// The 48-bit linear congruential generator of java.util.Random: the same seed gives
// the same sequence. Not thread-safe.
class JavaRandom
{
public:
    // Seeded with the current UTC milliseconds.
    JavaRandom();
    explicit JavaRandom(qint64 seed);

    void setSeed(qint64 seed);
    // The top `bits` (1..32) bits of the next state.
    int next(int bits);

    bool nextBoolean();
    int nextInt32();
    // In [0, bound) for a positive bound, (bound, 0] for a negative one, 0 for 0.
    int nextInt32(int bound);
    qint64 nextInt64();
    float nextFloat();
    double nextDouble();
    double nextGaussian();

private:
    qint64 m_seed = 0;
    double m_nextNextGaussian = 0.0;
    bool m_haveNextNextGaussian = false;
};
