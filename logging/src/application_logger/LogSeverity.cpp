/*
 * Lists the severities, names them and makes them from plain numbers, with a fallback for unknown
 * values.
 */
#include "application_logger/LogSeverity.h"

#include <QDebug>

QList<LogSeverity> LogSeverity::all()
{
    return {Fatal, Critical, Warning, Info, Debug};
}

LogSeverity LogSeverity::fromInt(int value)
{
    // The range is checked before the cast: 4 gives Debug directly, while 5 or -1 logs and then
    // gives Debug.
    if (value >= Fatal && value <= Debug)
        return LogSeverity(Value(value));
    qCritical() << "Unexpected value:" << value;
    return Debug;
}

QString LogSeverity::name() const
{
    switch (m_value) {
    case Fatal:
        return QStringLiteral("Fatal");
    case Critical:
        return QStringLiteral("Critical");
    case Warning:
        return QStringLiteral("Warning");
    case Info:
        return QStringLiteral("Info");
    case Debug:
        return QStringLiteral("Debug");
    }
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
