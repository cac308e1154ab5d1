#pragma once

#include <QByteArray>
#include <QList>

namespace testkit {

// Measures of a captured tone, on samples scaled to -1..1.
namespace tone {

// Little-endian interleaved PCM to -1..1 samples, every channel in turn.
QList<double> fromInt16(const QByteArray &data);
QList<double> fromInt32(const QByteArray &data);
QList<double> fromFloat(const QByteArray &data);

double peak(const QList<double> &samples);
double rms(const QList<double> &samples);
// The median of the RMS of consecutive blocks of `blockSize` samples: the level of a tone
// that a few gaps (a late process on a loaded machine) do not pull down.
double medianBlockRms(const QList<double> &samples, qsizetype blockSize);
// The power of one frequency (Goertzel), normalised so that a full-scale sine of exactly
// that frequency gives about 0.25 regardless of the sample count.
double goertzelPower(const QList<double> &samples, double frequencyHz, double sampleRate);
// The power at `frequencyHz` over the strongest of a few probe frequencies clearly away
// from it (0.5, 0.71, 1.41 and 2 times it): large for a clean tone of that frequency.
double toneToProbeRatio(const QList<double> &samples, double frequencyHz, double sampleRate);
// The last `count` samples (all when fewer).
QList<double> tail(const QList<double> &samples, qsizetype count);

} // namespace tone

} // namespace testkit
