/*
 * Appends log lines to one open file at a time and starts a new file once that one has grown past
 * the configured size. The open file and its byte count are module state shared by the functions
 * here, so calls must not overlap. A line enters through write(), which closes a full file, opens
 * one named by the current UTC time when none is open, and then deletes the oldest files beyond
 * the configured number.
 */
#include "application_logger/impl/LogFileUtil.h"

#include "application_logger/impl/OwnFiles.h"

#include <QDateTime>
#include <QRegularExpression>

#include <memory>

namespace application_logger_impl {

namespace {

// The one log file open for writing, with the bytes written into it. Module-level
// objects here are built before the logger and so outlive it: late messages at exit
// still find them.
struct SingleLogFile
{
    std::unique_ptr<QFile> file;
    qint64 size = 0;
};

SingleLogFile LogFile;

// Matches the names write() produces, such as "2024-01-31-08-05-09-123.log" and
// "2024-01-31-08-05-09-123-1.log".
const QRegularExpression LogFileNamePattern(
    QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{2}-\\d{2}-\\d{2}-\\d{3}(-\\d+)?\\.log$"),
    QRegularExpression::CaseInsensitiveOption);

SingleLogFile &singleLogFile()
{
    return LogFile;
}

const QRegularExpression &logFileNamePattern()
{
    return LogFileNamePattern;
}

} // namespace

bool LogFileUtil::isLogFileName(const QString &fileName)
{
    return logFileNamePattern().match(fileName).hasMatch();
}

QDir LogFileUtil::logsDir(const ApplicationLoggerConfig &config)
{
    return OwnFiles::folder(config.logFilesDirectory(), OwnFiles::appDataFolder(QStringLiteral("logs")));
}

QList<QFileInfo> LogFileUtil::logFilesSortedByModificationTimeAsc(const ApplicationLoggerConfig &config)
{
    return OwnFiles::listByTime(logsDir(config), logFileNamePattern());
}

void LogFileUtil::cleanupOldLogFiles(const ApplicationLoggerConfig &config)
{
    QList<QFileInfo> files = logFilesSortedByModificationTimeAsc(config);
    const QString current = currentLogFilePath();
    // With 12 files and a maximum of 10 the excess is 2. The open file is passed over without
    // lowering it, so the next oldest goes instead.
    qsizetype excess = files.size() - config.logFilesMaximumNumber();
    for (qsizetype i = 0; i < files.size() && excess > 0; ++i) {
        if (files[i].absoluteFilePath() == current)
            continue;
        QFile::remove(files[i].absoluteFilePath());
        --excess;
    }
}

void LogFileUtil::write(const ApplicationLoggerConfig &config, const QByteArray &line)
{
    SingleLogFile &logFile = singleLogFile();
    // Checked before writing, so the last line may carry a file past the maximum: at 990 of 1000
    // bytes a 50-byte line still goes in, and the line after it begins a new file.
    if (logFile.file && logFile.size > config.logFileMaximumSizeInBytes())
        closeLogFile();
    if (!logFile.file) {
        const QString name = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss-zzz"));
        logFile.file = OwnFiles::openNew(logsDir(config), name);
        // The line is dropped; the next call tries to open a file again.
        if (!logFile.file)
            return;
        logFile.size = 0;
        // Comes after the opening, so that the new file is counted and is known as the current
        // one.
        cleanupOldLogFiles(config);
    }
    const qint64 written = logFile.file->write(line);
    if (written <= 0)
        closeLogFile();
    else
        logFile.size += written;
}

QString LogFileUtil::currentLogFilePath()
{
    const SingleLogFile &logFile = singleLogFile();
    // Absolute, because cleanupOldLogFiles() compares it with the absolute paths of the listed
    // files.
    return logFile.file ? QFileInfo(logFile.file->fileName()).absoluteFilePath() : QString();
}

void LogFileUtil::closeLogFile()
{
    SingleLogFile &logFile = singleLogFile();
    logFile.file.reset();
    logFile.size = 0;
}

} // namespace application_logger_impl
