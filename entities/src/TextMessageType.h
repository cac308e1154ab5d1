/*
 * Wraps the message type number in a value that can be compared, ordered, named and listed.
 */
#pragma once

#include "prime/FlatSet.h"

#include <QString>

// Tells a regular chat message, an issue and a meeting apart.
class TextMessageType
{
public:
    // Needs 16 bits, since 256 and 512 do not fit into the qint8 used by the other enums such as
    // TextMarkupType.
    enum Value : qint16 {
        Regular = 0,
        Issue = 256,
        Meeting = 512,
    };

    constexpr TextMessageType(Value value = Regular) : m_value(value) {}

    constexpr Value value() const { return m_value; }

    static TextMessageType fromInt(int value);
    QString name() const;
    QString displayName() const;
    static const FlatSet<TextMessageType> &all();

    constexpr bool operator==(const TextMessageType &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const TextMessageType &other) const { return m_value != other.m_value; }
    // Orders by number: Regular, then Issue, then Meeting.
    constexpr bool operator<(const TextMessageType &other) const { return m_value < other.m_value; }

private:
    Value m_value;
};
