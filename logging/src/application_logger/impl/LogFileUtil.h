#pragma once

#include "application_logger/ApplicationLoggerConfig.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>

namespace application_logger_impl {

// The rotating log files. Their names are the UTC start time "yyyy-MM-dd-hh-mm-ss-zzz"
// and ".log" ("-1", "-2"... before ".log" when a name is taken); other files in the
// folder are never listed, counted or deleted. Used under the logger's lock only.
class LogFileUtil
{
public:
    LogFileUtil() = delete;

    // The configured folder when it exists or can be made, else "logs" in the
    // application data location, else the current folder.
    static QDir logsDir(const ApplicationLoggerConfig &config);
    static QList<QFileInfo> logFilesSortedByModificationTimeAsc(const ApplicationLoggerConfig &config);
    // Deletes the oldest log files beyond the configured number; the open file stays.
    static void cleanupOldLogFiles(const ApplicationLoggerConfig &config);
    // Appends one line to the current log file, closing it first when it has grown
    // beyond the maximum size and beginning a new one when none is open.
    static void write(const ApplicationLoggerConfig &config, const QByteArray &line);

    static bool isLogFileName(const QString &fileName);
    // The open log file, empty when none is open.
    static QString currentLogFilePath();
    // Closes the open log file; the next line begins a new one.
    static void closeLogFile();
};

} // namespace application_logger_impl
