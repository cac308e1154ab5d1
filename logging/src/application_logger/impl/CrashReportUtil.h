#pragma once

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>

namespace application_logger_impl {

// One file per crash report, "crash-" and the UTC time "dd-MM-yyyy-hh-mm-ss" and ".log"
// ("-1", "-2"... before ".log" when two reports share a second) in "crash_reports" of
// the application data location. Safe on any thread; takes no lock.
class CrashReportUtil
{
public:
    CrashReportUtil() = delete;

    static QDir crashReportsDir();
    // A name for a report written now, without folder.
    static QString createCrashReportFileName();
    static void removeAllCrashReportFiles();
    static QList<QFileInfo> crashReportFilesListedByTime();
    // Writes the report with its header into a new file; false when it was not written.
    static bool handle(const QString &crashReport);

    static bool isCrashReportFileName(const QString &fileName);
    static QByteArray header();
};

} // namespace application_logger_impl
