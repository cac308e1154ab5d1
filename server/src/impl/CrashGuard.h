#pragma once

#include <QString>
#include <QStringList>

namespace ombrix_server_impl {

// Writes a report into a folder when the process dies of a fatal signal (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT), then lets the signal end the process as it would
// have. The report holds the signal, the time and a backtrace; it is written with
// async-signal-safe calls only. The handlers are process-wide: only the server
// executable installs them, never a server running inside another program.
//
// The reading side lists and deletes the reports of a folder.
class CrashGuard
{
public:
    // The folder of the reports inside a server's data folder.
    static QString reportFolder(const QString &dataFolder);

    // Creates the folder (mode 0700) and installs the handlers; false when the folder
    // cannot be made or its path is too long.
    static bool install(const QString &folderPath);

    // The newest reports first, at most limit of them, each cut to MaxReportBytes.
    static constexpr int MaxReportBytes = 64 * 1024;
    static constexpr int MaxReports = 100;
    static QStringList reports(const QString &folderPath, int limit);
    // Deletes every report; false when one could not be removed.
    static bool deleteReports(const QString &folderPath);

    // Crashes the calling thread by raising SIGABRT, which the guard reports.
    [[noreturn]] static void crashNow();
};

} // namespace ombrix_server_impl
