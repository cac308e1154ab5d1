/*
 * Wraps the format enum in a value type that can be compared and ordered by its number.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QString>

// The sample format of raw audio.
class AudioSampleFormat
{
public:
    // fromInt() accepts these numbers, so changing one changes what an already stored number
    // means.
    enum Value : quint8 {
        Undefined = 0,
        Int16 = 1,
    };

    AudioSampleFormat() = default;
    // Implicit, so an enum value can be returned or passed where a format object is expected.
    AudioSampleFormat(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static AudioSampleFormat fromInt(int intValue);
    QString name() const;
    static const FlatSet<AudioSampleFormat> &all();

    friend bool operator==(AudioSampleFormat a, AudioSampleFormat b) { return a.m_value == b.m_value; }
    friend bool operator!=(AudioSampleFormat a, AudioSampleFormat b) { return a.m_value != b.m_value; }
    friend bool operator<(AudioSampleFormat a, AudioSampleFormat b) { return a.m_value < b.m_value; }

private:
    Value m_value = Undefined;
};
