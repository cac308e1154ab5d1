/*
 * Receives Qt messages, turns them into LogEvent objects and passes these through severity and
 * filter to the outputs, the tail and the signal. GlobalMessageHandler and logFromHandler feed
 * handle(), which writes the line at once or, before the first setConfig, queues it; that call
 * then replays the queue through write(). One process-wide mutex guards the shared state, and the
 * crash path waits for it only for a limited time. The object is a function-local static whose
 * constructor and destructor install and remove the handler.
 */
#include "application_logger/impl/ApplicationLoggerImpl.h"

#include "application_logger/impl/ContextTextCache.h"
#include "application_logger/impl/CrashReportUtil.h"
#include "application_logger/impl/LogEventUtil.h"
#include "application_logger/impl/LogFileUtil.h"
#include "application_logger/impl/SystemConsoleUtil.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QRecursiveMutex>
#include <QScopeGuard>

#include <atomic>

#include <cstring>

namespace application_logger_impl {

namespace {

// Guards the configuration, the filter, the tail and the open log file. Recursive:
// setConfig logs while it holds it, and receivers of logEvent may log.
QRecursiveMutex GlobalMutex;
ContextTextCache ContextTexts;
// Atomic because it is read before GlobalMutex is held.
std::atomic<int> CrashPathLockTimeoutMs{3000};
// The handler the logger replaced; it gets the messages back when the logger goes.
QtMessageHandler PreviousMessageHandler = nullptr;

// Runs when the application object is destroyed; a null handler brings back Qt's own one.
void restoreDefaultMessageHandler()
{
    qInstallMessageHandler(nullptr);
}

} // namespace

void GlobalMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The report is handled before the lock is tried, so a thread that keeps the mutex cannot hold
    // it up here; after the timeout, 3000 ms by default, the log line is given up. The category
    // may be null, hence the test before strcmp.
    if (type == QtCriticalMsg && context.category && std::strcmp(context.category, "crash") == 0) {
        CrashReportUtil::handle(message);
        if (!GlobalMutex.tryLock(CrashPathLockTimeoutMs))
            return;
        const auto unlock = qScopeGuard([] { GlobalMutex.unlock(); });
        const LogEvent event = LogEventUtil::createLogEvent(type, context, message, &ContextTexts);
        static_cast<ApplicationLoggerImpl *>(ApplicationLogger::global())->handle(event);
        return;
    }
    // The event is built under the lock as well, since ContextTexts is shared by all logging
    // threads.
    QMutexLocker locker(&GlobalMutex);
    const LogEvent event = LogEventUtil::createLogEvent(type, context, message, &ContextTexts);
    static_cast<ApplicationLoggerImpl *>(ApplicationLogger::global())->handle(event);
}

void ApplicationLoggerImpl::logFromHandler(QtMsgType type, const QMessageLogContext &context,
                                           const QString &message)
{
    // Only the crash path logs from inside the handler.
    if (!GlobalMutex.tryLock(CrashPathLockTimeoutMs))
        return;
    const auto unlock = qScopeGuard([] { GlobalMutex.unlock(); });
    static_cast<ApplicationLoggerImpl *>(ApplicationLogger::global())
        ->handle(LogEventUtil::createLogEvent(type, context, message, &ContextTexts));
}

ApplicationLoggerImpl::ApplicationLoggerImpl()
{
    qRegisterMetaType<LogEvent>("LogEvent");
    // The default's severity and filter take the lines until the first setConfig; they
    // are written only where that configuration says (see handle).
    m_config = ApplicationLoggerConfig::defaultConfiguration();
    m_filter = LogEventFilter(m_config.logEventFilterConfig());
    // Installed after configuration and filter are set. A message logged on this thread before the
    // constructor ends would enter global() again while its static is still being built.
    PreviousMessageHandler = qInstallMessageHandler(GlobalMessageHandler);
    if (PreviousMessageHandler == GlobalMessageHandler)
        PreviousMessageHandler = nullptr;
    qAddPostRoutine(restoreDefaultMessageHandler);
}

ApplicationLoggerImpl::~ApplicationLoggerImpl()
{
    // Messages after this object is gone must not reach it.
    const QtMessageHandler current = qInstallMessageHandler(PreviousMessageHandler);
    // A handler that other code installed meanwhile stays in place.
    if (current != GlobalMessageHandler)
        qInstallMessageHandler(current);
}

ApplicationLoggerConfig ApplicationLoggerImpl::config() const
{
    QMutexLocker locker(&GlobalMutex);
    return m_config;
}

void ApplicationLoggerImpl::setConfig(const ApplicationLoggerConfig &config)
{
    QMutexLocker locker(&GlobalMutex);
    // The first call goes on even if the configuration equals the default, because the held lines
    // still have to be released.
    if (m_isConfigured && config == m_config)
        return;
    m_config = config;
    m_filter = LogEventFilter(config.logEventFilterConfig());
    if (!m_isConfigured) {
        // The flag is set and the held lines go out before the messages below, which keeps the
        // output in time order; those messages are then written directly.
        m_isConfigured = true;
        releaseHeldLines();
    }
    qInfo().noquote() << "Logs write to a log files are:"
                      << (config.writeLogEventsToLogFile() ? "ENABLED" : "DISABLED");
    if (config.writeLogEventsToLogFile())
        qInfo().noquote() << "Current Logs directory:" << logDir().absolutePath();
    qInfo().noquote() << "Current Crash Reports directory:" << crashReportsDir().absolutePath();
}

QString ApplicationLoggerImpl::createCrashReportFileName()
{
    return CrashReportUtil::createCrashReportFileName();
}

void ApplicationLoggerImpl::removeAllCrashReportFiles()
{
    CrashReportUtil::removeAllCrashReportFiles();
}

int ApplicationLoggerImpl::crashPathLockTimeoutMs()
{
    return CrashPathLockTimeoutMs;
}

void ApplicationLoggerImpl::setCrashPathLockTimeoutMs(int milliseconds)
{
    CrashPathLockTimeoutMs = milliseconds;
}

// Read only for a crash report: empty when the lock stays taken.
QString ApplicationLoggerImpl::logTail(int maxBytes) const
{
    if (!GlobalMutex.tryLock(CrashPathLockTimeoutMs))
        return QString();
    const auto unlock = qScopeGuard([] { GlobalMutex.unlock(); });
    // The limit counts UTF-8 bytes, so it is applied before decoding.
    QByteArray joined = m_tail.join();
    if (maxBytes >= 0 && maxBytes < joined.size())
        joined.truncate(maxBytes);
    return QString::fromUtf8(joined);
}

QList<QFileInfo> ApplicationLoggerImpl::logFilesListedByTime() const
{
    QMutexLocker locker(&GlobalMutex);
    return LogFileUtil::logFilesSortedByModificationTimeAsc(m_config);
}

QList<QFileInfo> ApplicationLoggerImpl::crashReportFilesListedByTime() const
{
    QMutexLocker locker(&GlobalMutex);
    return CrashReportUtil::crashReportFilesListedByTime();
}

QDir ApplicationLoggerImpl::logDir() const
{
    QMutexLocker locker(&GlobalMutex);
    return LogFileUtil::logsDir(m_config);
}

QDir ApplicationLoggerImpl::crashReportsDir() const
{
    return CrashReportUtil::crashReportsDir();
}

void ApplicationLoggerImpl::handle(const LogEvent &event)
{
    QMutexLocker locker(&GlobalMutex);
    // A rejected record reaches neither the tail nor logEvent().
    if (!event.severity().passes(m_config.logSeverity()))
        return;
    if (m_config.isLogFilterEnabled() && !m_filter.isMatch(event))
        return;
    QByteArray line;
    const QByteArray &text = event.toUtf8PlainText();
    line.reserve(text.size() + 2);
    line.append(text);
    line.append("\r\n", 2);
    if (m_isConfigured) {
        write(event, line);
    } else {
        m_heldBytes += line.size();
        m_heldLines.push_back({event, line});
        // The oldest lines are dropped first until the total fits in MaxHeldBytes.
        while (m_heldBytes > MaxHeldBytes && !m_heldLines.empty()) {
            m_heldBytes -= m_heldLines.front().line.size();
            m_heldLines.pop_front();
        }
        // A process that ends (a fatal message, a crash report) before it read its
        // configuration still says why.
        if (event.severity() == LogSeverity::Fatal || event.category() == QLatin1String("crash")) {
            for (const HeldLine &held : m_heldLines)
                SystemConsoleUtil::write(held.event.severity(), held.line);
            // Emptied so that a later setConfig does not write these lines a second time.
            m_heldLines.clear();
            m_heldBytes = 0;
        }
    }
    m_tail.append(line);
    // Emitted with the mutex still held, so a slow receiver connected directly holds up logging on
    // other threads.
    emit logEvent(event);
}

void ApplicationLoggerImpl::write(const LogEvent &event, const QByteArray &line) const
{
    if (m_config.writeLogEventsToSystemConsole())
        SystemConsoleUtil::write(event.severity(), line);
    if (m_config.writeLogEventsToLogFile())
        LogFileUtil::write(m_config, line);
}

void ApplicationLoggerImpl::releaseHeldLines()
{
    std::deque<HeldLine> held;
    held.swap(m_heldLines);
    m_heldBytes = 0;
    for (const HeldLine &entry : held) {
        // The lines were let in by the default settings, so they are tested again by the new ones:
        // with a threshold of Warning, an Info line fails 3 <= 2 and is dropped. Only the outputs
        // are served here, as the tail and logEvent() had the lines when they arrived.
        if (!entry.event.severity().passes(m_config.logSeverity()))
            continue;
        if (m_config.isLogFilterEnabled() && !m_filter.isMatch(entry.event))
            continue;
        write(entry.event, entry.line);
    }
}

} // namespace application_logger_impl

ApplicationLogger *ApplicationLogger::global()
{
    static application_logger_impl::ApplicationLoggerImpl instance;
    return &instance;
}
