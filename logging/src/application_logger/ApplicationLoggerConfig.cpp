/*
 * Builds, compares and prints the logger's configuration values. The full constructor is the place
 * that limits size and count, and both preset configurations go through it, so whatever it builds
 * is within range and not null. The hexadecimal form is left to ConfigUtil in both directions.
 */
#include "application_logger/ApplicationLoggerConfig.h"

#include "application_logger/impl/ConfigUtil.h"

#include <algorithm>

using application_logger_impl::ConfigUtil;

// Out-of-range numbers are moved to the nearest limit instead of being refused: a size of 0
// becomes 1048576 bytes and a file number of 5000 becomes 1024. An object made by the default
// constructor skips this and keeps its zeros.
ApplicationLoggerConfig::ApplicationLoggerConfig(bool writeLogEventsToSystemConsole,
                                                 bool writeLogEventsToLogFile, LogSeverity logSeverity,
                                                 qint64 logFileMaximumSizeInBytes,
                                                 int logFilesMaximumNumber, bool isLogFilterEnabled,
                                                 const QString &logEventFilterConfig,
                                                 const QString &logFilesDirectory)
    : m_isNull(false)
    , m_writeLogEventsToSystemConsole(writeLogEventsToSystemConsole)
    , m_writeLogEventsToLogFile(writeLogEventsToLogFile)
    , m_logSeverity(logSeverity)
    , m_logFileMaximumSizeInBytes(
          std::clamp(logFileMaximumSizeInBytes, MinLogFileSizeInBytes, MaxLogFileSizeInBytes))
    , m_logFilesMaximumNumber(std::clamp(logFilesMaximumNumber, MinLogFilesNumber, MaxLogFilesNumber))
    , m_isLogFilterEnabled(isLogFilterEnabled)
    , m_logEventFilterConfig(logEventFilterConfig)
    , m_logFilesDirectory(logFilesDirectory)
{
}

ApplicationLoggerConfig ApplicationLoggerConfig::defaultConfiguration()
{
    return ApplicationLoggerConfig(true, true, LogSeverity::Debug, MinLogFileSizeInBytes, 10, false,
                                   QString(), QString());
}

// Differs from the default only in the two outputs; the severity stays Debug, so turning on an
// output gives the full detail.
ApplicationLoggerConfig ApplicationLoggerConfig::quietConfiguration()
{
    return ApplicationLoggerConfig(false, false, LogSeverity::Debug, MinLogFileSizeInBytes, 10, false,
                                   QString(), QString());
}

// Leaving out m_isNull cannot make the null configuration equal one built by the full constructor,
// since its size of 0 is below the 1 MiB minimum.
bool ApplicationLoggerConfig::operator==(const ApplicationLoggerConfig &other) const
{
    return m_writeLogEventsToSystemConsole == other.m_writeLogEventsToSystemConsole
           && m_writeLogEventsToLogFile == other.m_writeLogEventsToLogFile
           && m_logSeverity == other.m_logSeverity
           && m_logFileMaximumSizeInBytes == other.m_logFileMaximumSizeInBytes
           && m_logFilesMaximumNumber == other.m_logFilesMaximumNumber
           && m_isLogFilterEnabled == other.m_isLogFilterEnabled
           && m_logEventFilterConfig == other.m_logEventFilterConfig
           && m_logFilesDirectory == other.m_logFilesDirectory;
}

// Meant for reading: the filter text and the folder go in unescaped, so a comma or bracket in them
// cannot be told from the separators.
QString ApplicationLoggerConfig::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QLatin1String("ApplicationLoggerConfig[") + QLatin1String("m_writeLogEventsToSystemConsole=")
           + flag(m_writeLogEventsToSystemConsole) + QLatin1String(", m_writeLogEventsToLogFile=")
           + flag(m_writeLogEventsToLogFile) + QLatin1String(", m_logSeverity=") + m_logSeverity.name()
           + QLatin1String(", m_logFileMaximumSizeInBytes=") + QString::number(m_logFileMaximumSizeInBytes)
           + QLatin1String(" , m_logFilesMaximumNumber=") + QString::number(m_logFilesMaximumNumber)
           + QLatin1String(" , m_isLogFilterEnabled=") + flag(m_isLogFilterEnabled)
           + QLatin1String(" , m_logEventFilterConfig=") + m_logEventFilterConfig
           + QLatin1String(", m_logFilesDirectory=") + m_logFilesDirectory + QLatin1String("]");
}

QString ApplicationLoggerConfig::toHex() const
{
    return ConfigUtil::toHex(*this);
}

ApplicationLoggerConfig ApplicationLoggerConfig::fromHex(const QString &hex)
{
    return ConfigUtil::fromHex(hex);
}
