/*
 * Wraps the markup enum in a small value class with conversions from a number and to a name.
 */
#pragma once

#include <QList>
#include <QString>

// How the text of a message is to be read.
class TextMarkupType
{
public:
    // Numbering starts at 1, so 0 is no markup type.
    enum Value : qint8 {
        TextPlain = 1,
        TextHtml = 2,
        TextMarkdown = 3,
        TextCode = 4,
        TextLatex = 5,
    };

    // Not explicit, so an enumerator can stand where the class is expected, as in the returns of
    // fromInt().
    constexpr TextMarkupType(Value value = TextPlain) : m_value(value) {}

    constexpr Value value() const { return m_value; }

    static TextMarkupType fromInt(int value);
    QString name() const;
    static const QList<TextMarkupType> &all();

    constexpr bool operator==(const TextMarkupType &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const TextMarkupType &other) const { return m_value != other.m_value; }

private:
    Value m_value;
};
