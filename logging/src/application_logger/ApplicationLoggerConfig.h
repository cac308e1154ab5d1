#pragma once

#include "application_logger/LogSeverity.h"

#include <QString>

// What the application logger writes where. Kept in the settings as the hexadecimal
// text of toHex(); the log folder is not part of that text.
class ApplicationLoggerConfig
{
public:
    static constexpr qint64 MinLogFileSizeInBytes = 1024 * 1024;
    static constexpr qint64 MaxLogFileSizeInBytes = 1024 * 1024 * 1024;
    static constexpr int MinLogFilesNumber = 1;
    static constexpr int MaxLogFilesNumber = 1024;

    // The null configuration: nothing written, severity Critical, sizes 0.
    ApplicationLoggerConfig() = default;
    // Size and count are clamped to the limits above.
    ApplicationLoggerConfig(bool writeLogEventsToSystemConsole, bool writeLogEventsToLogFile,
                            LogSeverity logSeverity, qint64 logFileMaximumSizeInBytes,
                            int logFilesMaximumNumber, bool isLogFilterEnabled,
                            const QString &logEventFilterConfig, const QString &logFilesDirectory);

    // Console and file, Debug, 1 MiB, 10 files, no filter, the default folder.
    static ApplicationLoggerConfig defaultConfiguration();
    // What holds while nothing usable is stored, as after installation: console and file
    // off, otherwise as the default; nothing is written until the user turns an output on.
    static ApplicationLoggerConfig quietConfiguration();

    bool isNull() const { return m_isNull; }
    bool writeLogEventsToSystemConsole() const { return m_writeLogEventsToSystemConsole; }
    bool writeLogEventsToLogFile() const { return m_writeLogEventsToLogFile; }
    LogSeverity logSeverity() const { return m_logSeverity; }
    qint64 logFileMaximumSizeInBytes() const { return m_logFileMaximumSizeInBytes; }
    int logFilesMaximumNumber() const { return m_logFilesMaximumNumber; }
    bool isLogFilterEnabled() const { return m_isLogFilterEnabled; }
    const QString &logEventFilterConfig() const { return m_logEventFilterConfig; }
    const QString &logFilesDirectory() const { return m_logFilesDirectory; }

    // Every field but the null flag.
    bool operator==(const ApplicationLoggerConfig &other) const;
    bool operator!=(const ApplicationLoggerConfig &other) const { return !(*this == other); }

    QString toString() const;
    QString toHex() const;
    // The null configuration for a text that is not a valid configuration.
    static ApplicationLoggerConfig fromHex(const QString &hex);

private:
    bool m_isNull = true;
    bool m_writeLogEventsToSystemConsole = false;
    bool m_writeLogEventsToLogFile = false;
    LogSeverity m_logSeverity = LogSeverity::Critical;
    qint64 m_logFileMaximumSizeInBytes = 0;
    qint32 m_logFilesMaximumNumber = 0;
    bool m_isLogFilterEnabled = false;
    QString m_logEventFilterConfig;
    QString m_logFilesDirectory;
};
