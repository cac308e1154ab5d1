/*
 * Wraps the priority number of an issue in a comparable value. Since urgency falls as the number
 * rises, the comparisons by number run opposite to the everyday sense of "higher".
 */
#pragma once

#include <QList>
#include <QString>

// Priority of an issue; a lower number is more urgent.
class TextMessagePriority
{
public:
    enum Value : qint8 {
        Blocker = 0,
        Critical = 1,
        High = 2,
        Normal = 3,
        Low = 4,
        Trivial = 5,
    };

    constexpr TextMessagePriority(Value value = Normal) : m_value(value) {}

    constexpr Value value() const { return m_value; }

    static TextMessagePriority fromInt(int value);
    QString name() const;
    QString displayName() const;
    static const QList<TextMessagePriority> &all();

    // High against Normal gives 2 <= 3, true; Low against Normal gives 4 <= 3, false; equal
    // priorities give true.
    bool isEqualOrHigherThan(const TextMessagePriority &other) const { return m_value <= other.m_value; }

    constexpr bool operator==(const TextMessagePriority &other) const { return m_value == other.m_value; }
    constexpr bool operator!=(const TextMessagePriority &other) const { return m_value != other.m_value; }
    // Here "less" means more urgent, so an ascending sort puts Blocker first and Trivial last.
    constexpr bool operator<(const TextMessagePriority &other) const { return m_value < other.m_value; }

    QString toString() const;

private:
    Value m_value;
};
