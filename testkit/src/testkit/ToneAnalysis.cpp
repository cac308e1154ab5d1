/*
 * Decodes captured PCM bytes into a list of doubles and measures that list with stateless
 * functions. The decoders share one template and feed the rest: tail() shortens a capture, the
 * level functions give its strength, and toneToProbeRatio() compares goertzelPower() at several
 * frequencies. Interleaved channels are measured as one sequence.
 */
#include "testkit/ToneAnalysis.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace testkit::tone {

namespace {

template <typename Sample>
QList<double> decode(const QByteArray &data, double fullScale)
{
    QList<double> samples;
    samples.reserve(data.size() / qsizetype(sizeof(Sample)));
    // A trailing partial sample is dropped: 7 bytes of 16-bit data give 3 samples.
    for (qsizetype at = 0; at + qsizetype(sizeof(Sample)) <= data.size(); at += sizeof(Sample))
        samples.append(double(qFromLittleEndian<Sample>(data.constData() + at)) / fullScale);
    return samples;
}

} // namespace

QList<double> fromInt16(const QByteArray &data)
{
    return decode<qint16>(data, 32768.0);
}

QList<double> fromInt32(const QByteArray &data)
{
    return decode<qint32>(data, 2147483648.0);
}

QList<double> fromFloat(const QByteArray &data)
{
    return decode<float>(data, 1.0);
}

double peak(const QList<double> &samples)
{
    double result = 0.0;
    for (double s : samples)
        result = std::max(result, std::abs(s));
    return result;
}

double rms(const QList<double> &samples)
{
    if (samples.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (double s : samples)
        sum += s * s;
    return std::sqrt(sum / double(samples.size()));
}

double medianBlockRms(const QList<double> &samples, qsizetype blockSize)
{
    QList<double> levels;
    // Only whole blocks count: 10 samples in blocks of 4 give 2 levels and the last 2 samples are
    // ignored. The blockSize test keeps a zero step from looping forever.
    for (qsizetype at = 0; blockSize > 0 && at + blockSize <= samples.size(); at += blockSize)
        levels.append(rms(samples.mid(at, blockSize)));
    if (levels.isEmpty())
        return 0.0;
    std::sort(levels.begin(), levels.end());
    // With an even number of blocks this is the upper of the two middle levels: 4 blocks give
    // index 2.
    return levels[levels.size() / 2];
}

double goertzelPower(const QList<double> &samples, double frequencyHz, double sampleRate)
{
    if (samples.isEmpty())
        return 0.0;
    const double coefficient = 2.0 * std::cos(2.0 * M_PI * frequencyHz / sampleRate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (double s : samples) {
        const double current = s + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // The squared magnitude follows from the last two filter states alone; dividing by n squared
    // removes its growth with length.
    const double power = previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    const double n = double(samples.size());
    return power / (n * n);
}

double toneToProbeRatio(const QList<double> &samples, double frequencyHz, double sampleRate)
{
    // The tiny floor avoids dividing zero by zero: silence gives a ratio of 0.
    double strongestProbe = 1e-300;
    for (double factor : {0.5, 0.71, 1.41, 2.0})
        strongestProbe = std::max(strongestProbe, goertzelPower(samples, frequencyHz * factor, sampleRate));
    return goertzelPower(samples, frequencyHz, sampleRate) / strongestProbe;
}

QList<double> tail(const QList<double> &samples, qsizetype count)
{
    return count >= samples.size() ? samples : samples.mid(samples.size() - count);
}

} // namespace testkit::tone
