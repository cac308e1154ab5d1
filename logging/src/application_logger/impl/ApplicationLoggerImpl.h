#pragma once

#include "application_logger/ApplicationLogger.h"
#include "application_logger/impl/LogEventFilter.h"
#include "application_logger/impl/LogTail.h"

#include <QtGlobal>

namespace application_logger_impl {

class ApplicationLoggerImpl : public ApplicationLogger
{
    Q_OBJECT

public:
    ApplicationLoggerImpl();
    ~ApplicationLoggerImpl() override;

    ApplicationLoggerConfig config() const override;
    void setConfig(const ApplicationLoggerConfig &config) override;
    QString createCrashReportFileName() override;
    void removeAllCrashReportFiles() override;
    QString logTail(int maxBytes) const override;
    QList<QFileInfo> logFilesListedByTime() const override;
    QList<QFileInfo> crashReportFilesListedByTime() const override;
    QDir logDir() const override;
    QDir crashReportsDir() const override;

    // Writes one event where the configuration says; called by the message handler.
    void handle(const LogEvent &event);
    // For messages of code that runs inside the message handler, where Qt passes a
    // message logged again to its default output instead of the handler.
    static void logFromHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

    // How long the crash path (the tail for the error report, the ordinary line of a
    // crash message) waits for the lock: a thread that faulted while holding it never
    // lets it go, and the report must still be written.
    static int crashPathLockTimeoutMs();
    static void setCrashPathLockTimeoutMs(int milliseconds);

private:
    ApplicationLoggerConfig m_config;
    LogEventFilter m_filter;
    LogTail m_tail;
};

// The Qt message handler of the logger.
void GlobalMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

} // namespace application_logger_impl
