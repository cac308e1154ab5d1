#pragma once

#include <QList>
#include <QString>

// The severity of a log record; a lower number is more severe.
class LogSeverity
{
public:
    enum Value : qint32 {
        Fatal = 0,
        Critical = 1,
        Warning = 2,
        Info = 3,
        Debug = 4,
    };

    constexpr LogSeverity(Value value) : m_value(value) {}

    // Fatal to Debug, the order in which selectors list them.
    static QList<LogSeverity> all();
    // Debug, after a critical log, for a number that is no severity.
    static LogSeverity fromInt(int value);

    Value value() const { return m_value; }
    int toInt() const { return int(m_value); }
    QString name() const;

    // True when a record of this severity passes a configured `threshold`.
    bool passes(LogSeverity threshold) const { return toInt() <= threshold.toInt(); }

    bool operator==(const LogSeverity &other) const = default;

private:
    Value m_value;
};
