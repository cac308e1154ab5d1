/*
 * Crashes a death-test child on purpose, then lets the parent read the report the child left
 * behind. Both use one folder, whose path travels in an environment variable. The child points the
 * data location at it before the logger starts, installs the report callback and the crash guard,
 * and faults. The parent checks the signal and the standard error first, and only then looks for
 * the report file and its text.
 */
#include "application_logger/ApplicationLogger.h"
#include "error_report/CrashReportDialog.h"

#include "ExecutionMonitor.h"
#include "SharedDataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <signal.h>


namespace {

// The sanitizers leave the fatal signals to the crash guard; children inherit this.
void leaveFatalSignalsToTheProgram()
{
    static const char Options[] = "handle_segv=0:handle_sigill=0:handle_sigfpe=0:handle_sigbus=0";
    QByteArray options = qgetenv("ASAN_OPTIONS");
    // A child inherits the extended value and runs this again, so the check keeps the options from
    // being added twice.
    if (options.contains(Options))
        return;
    if (!options.isEmpty())
        options += ':';
    // Added at the end, because the sanitizer lets a later setting override an earlier one of the
    // same name.
    options += Options;
    qputenv("ASAN_OPTIONS", options);
}

} // namespace

// Without a widget application the crash path writes the report file and returns, and
// the crash guard ends the process.
TEST(CrashGuardTest, FaultEndsInACrashReportFile)
{
    leaveFatalSignalsToTheProgram();
    SharedDataFolder data("OMBRIX_LOGGING_CRASH_TEST_DATA");
    // The last two statements run only if the fault did not end the process; exit code 0 then
    // fails the check for SIGABRT.
    EXPECT_EXIT(
        {
            qputenv("XDG_DATA_HOME", data.path().toUtf8());
            ApplicationLogger::global();
            ExecutionMonitor::setCrashReportCallbackFunction(&CrashReportDialog::show);
            ExecutionMonitor::instanceForCurrentThread();
            ExecutionMonitor::simulateCrashInCurrentThread();
            std::fputs("continued after the fault", stderr);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGABRT), "CRITICAL static void CoreCrashReporter::onCrashReport");

    QStringList files;
    QDirIterator it(data.path(), {QStringLiteral("crash-*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    ASSERT_EQ(files.size(), 1) << data.path().toStdString();
    EXPECT_TRUE(files[0].contains(QStringLiteral("/crash_reports/crash-")));
    QFile file(files[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Please, send this crash report to application manufacturer.\r\n\r\n")));
    // Parts 0 and 1, the opening sentence and the block after it, are dropped. Everything from
    // part 2 to the end of the file stays, later separators included.
    const QString report = text.section(QStringLiteral("\r\n\r\n"), 2);
    EXPECT_TRUE(report.startsWith(QStringLiteral("Unable to continue because of a hardware or system error:\n\n"
                                                 "\"Signal SIGSEGV emited. Cause: address not mapped to object\"\n\n"
                                                 "Thread: Main Thread\n\nCall stack:\n")))
        << report.toStdString();
    // The error report follows the crash guard's text after an empty line.
    EXPECT_TRUE(report.contains(QStringLiteral("Sorry, but this error is unrecoverable, application will be closed."
                                               "\n\n-------------------- Application Info\n")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("-------------------- Logs\n")));
}
