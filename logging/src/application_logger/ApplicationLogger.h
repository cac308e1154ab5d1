#pragma once

#include "application_logger/ApplicationLoggerConfig.h"
#include "application_logger/LogEvent.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QObject>

// The process-wide sink of every log message: the Qt message handler writes each
// message that passes the configured severity and filter to the console, the log file
// and the in-memory tail, and announces it with logEvent() on the logging thread. A
// critical message of the category "crash" is also written as a crash report file.
class ApplicationLogger : public QObject
{
    Q_OBJECT

public:
    // Created on the first call; installs the message handler. Call it first thing in
    // main(). Until the first setConfig nothing is written to the console or a file: the
    // lines wait (the tail and logEvent have them at once) and are then written where
    // that configuration says; a fatal message or a crash report writes them to the
    // console.
    static ApplicationLogger *global();

    virtual ApplicationLoggerConfig config() const = 0;
    virtual void setConfig(const ApplicationLoggerConfig &config) = 0;
    virtual QString createCrashReportFileName() = 0;
    virtual void removeAllCrashReportFiles() = 0;
    // The oldest part of the tail, at most `maxBytes` bytes (all of it when negative).
    virtual QString logTail(int maxBytes) const = 0;
    virtual QList<QFileInfo> logFilesListedByTime() const = 0;
    virtual QList<QFileInfo> crashReportFilesListedByTime() const = 0;
    virtual QDir logDir() const = 0;
    virtual QDir crashReportsDir() const = 0;

signals:
    void logEvent(const LogEvent &event);

protected:
    ApplicationLogger() = default;
};
