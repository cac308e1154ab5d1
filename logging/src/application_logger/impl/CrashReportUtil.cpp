/*
 * Writes each crash report to a file of its own, and lists or deletes such files later. A report
 * enters through handle, which opens a new file under a UTC time name, writes header and report
 * together and logs the outcome. Listing and removal share one name pattern, which must keep
 * fitting what baseName builds, or new reports would no longer be found.
 */
#include "application_logger/impl/CrashReportUtil.h"

#include "application_logger/impl/ApplicationLoggerImpl.h"
#include "application_logger/impl/OwnFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>

namespace application_logger_impl {

namespace {

// Anchored at both ends, so that files with other names in the folder are neither listed nor
// deleted. The optional group admits the number put before ".log" when reports share a second.
const QRegularExpression CrashReportNamePattern(
    QStringLiteral("^crash-\\d{2}-\\d{2}-\\d{4}-\\d{2}-\\d{2}-\\d{2}(-\\d+)?\\.log$"),
    QRegularExpression::CaseInsensitiveOption);

const QRegularExpression &crashReportNamePattern()
{
    return CrashReportNamePattern;
}

QString baseName()
{
    return QStringLiteral("crash-")
           + QDateTime::currentDateTimeUtc().toString(QStringLiteral("dd-MM-yyyy-hh-mm-ss"));
}

} // namespace

bool CrashReportUtil::isCrashReportFileName(const QString &fileName)
{
    return crashReportNamePattern().match(fileName).hasMatch();
}

QDir CrashReportUtil::crashReportsDir()
{
    return OwnFiles::folder(QString(), OwnFiles::appDataFolder(QStringLiteral("crash_reports")));
}

// Only forms a name from the current second: nothing is created or reserved, and two calls within
// one second give the same name.
QString CrashReportUtil::createCrashReportFileName()
{
    return baseName() + QStringLiteral(".log");
}

void CrashReportUtil::removeAllCrashReportFiles()
{
    for (const QFileInfo &file : crashReportFilesListedByTime())
        QFile::remove(file.absoluteFilePath());
}

QList<QFileInfo> CrashReportUtil::crashReportFilesListedByTime()
{
    return OwnFiles::listByTime(crashReportsDir(), crashReportNamePattern());
}

QByteArray CrashReportUtil::header()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The C locale keeps day and month names in English whatever the user's language. The time is
    // UTC, so the fixed "GMT" holds.
    const QString timestamp = QLocale::c().toString(now, QStringLiteral("ddd MMM d hh:mm:ss yyyy"))
                              + QStringLiteral(" GMT");
    const QString text = QStringLiteral("Please, send this crash report to application manufacturer.\r\n\r\n")
                         + QStringLiteral("Timestamp: ") + timestamp + QStringLiteral("\r\n")
                         + QStringLiteral("Application: ") + QCoreApplication::applicationName()
                         + QStringLiteral("\r\n") + QStringLiteral("Version: ")
                         + QCoreApplication::applicationVersion() + QStringLiteral("\r\n")
                         + QStringLiteral("Platform: ") + QSysInfo::prettyProductName()
                         + QStringLiteral("\r\n\r\n");
    return text.toUtf8();
}

bool CrashReportUtil::handle(const QString &crashReport)
{
    std::unique_ptr<QFile> file = OwnFiles::openNew(crashReportsDir(), baseName());
    if (!file)
        return false;
    const QByteArray bytes = header() + crashReport.toUtf8();
    // A short write, as on a full disk, or a failed flush counts as not written. The flush makes
    // buffered data fail here, where the result is still checked, and not at close.
    const bool written = file->write(bytes) == bytes.size() && file->flush();
    const QString path = file->fileName();
    file->close();
    // Runs inside the message handler: logs through the logger directly.
    const QMessageLogContext context(__FILE__, __LINE__, Q_FUNC_INFO, "default");
    if (!written) {
        ApplicationLoggerImpl::logFromHandler(QtWarningMsg, context, QStringLiteral("Cannot write crash report: ") + path);
        return false;
    }
    ApplicationLoggerImpl::logFromHandler(QtDebugMsg, context, QStringLiteral("Wrote new Crash Report by path: ") + path);
    return true;
}

} // namespace application_logger_impl
