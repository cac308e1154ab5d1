#pragma once

#include "application_logger/ApplicationLogger.h"
#include "application_logger/impl/LogEventFilter.h"
#include "application_logger/impl/LogTail.h"

#include <QtGlobal>

#include <deque>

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
    struct HeldLine
    {
        LogEvent event;
        QByteArray line;
    };

    // Console and file as the configuration says.
    void write(const LogEvent &event, const QByteArray &line) const;
    // The lines held back until the first configuration, written as it says.
    void releaseHeldLines();
    // Before any configuration is known nothing is written where the stored one may say
    // nothing goes; the lines wait, at most this many bytes of them, the newest kept.
    static constexpr qsizetype MaxHeldBytes = LogTail::MaxSizeInBytes;

    ApplicationLoggerConfig m_config;
    LogEventFilter m_filter;
    LogTail m_tail;
    bool m_isConfigured = false;
    std::deque<HeldLine> m_heldLines;
    qsizetype m_heldBytes = 0;
};

// The Qt message handler of the logger.
void GlobalMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

} // namespace application_logger_impl
