#pragma once

#include <QString>

// The kind of a piece of text found by the link tokenizer.
class HrefTokenType
{
public:
    enum Value : quint8 {
        TextNormal = 0,
        Url = 1,
        WwwUrl = 2,
        EmailAddress = 3,
    };

    HrefTokenType(Value value = TextNormal)
        : m_value(value)
    {
    }

    Value value() const { return m_value; }
    QString name() const;

    bool operator==(const HrefTokenType &other) const { return m_value == other.m_value; }
    bool operator!=(const HrefTokenType &other) const { return m_value != other.m_value; }

private:
    Value m_value;
};
