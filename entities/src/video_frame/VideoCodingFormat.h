/*
 * Wraps a one-byte enum in a small value type that adds names, checked conversion from int and
 * comparison by number.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QString>

// The coding format of encoded video.
class VideoCodingFormat
{
public:
    // The values are spelled out because fromInt() accepts them as plain numbers; renumbering
    // would change the meaning of numbers kept elsewhere.
    enum Value : quint8 {
        Undefined = 0,
        H264 = 1,
        H265 = 2,
        VP9 = 3,
        AV1 = 4,
    };

    VideoCodingFormat() = default;
    // Implicit, so an enumerator can be used wherever a format is expected. A plain int does not
    // convert and has to go through fromInt().
    VideoCodingFormat(Value value) : m_value(value) {}

    Value value() const { return m_value; }

    static VideoCodingFormat fromInt(int intValue);
    QString name() const;
    static const FlatSet<VideoCodingFormat> &all();

    friend bool operator==(VideoCodingFormat a, VideoCodingFormat b) { return a.m_value == b.m_value; }
    friend bool operator!=(VideoCodingFormat a, VideoCodingFormat b) { return a.m_value != b.m_value; }
    friend bool operator<(VideoCodingFormat a, VideoCodingFormat b) { return a.m_value < b.m_value; }

private:
    Value m_value = Undefined;
};
