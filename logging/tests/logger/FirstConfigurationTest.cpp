// What the logger does with lines that come before it knows its configuration: each
// case runs in a process of its own (a death-test child), where the logger is new.
#include "application_logger/ApplicationLogger.h"
#include "application_logger/ApplicationLoggerConfig.h"

#include "SharedDataFolder.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char *FolderVariable = "OMBRIX_LOGGING_FIRST_CONFIGURATION_TEST_DATA";

struct EarlyLinesCase
{
    const char *name;
    bool console;
    bool file;
    LogSeverity severity;
    // What the standard error stream of the process shows.
    ::testing::Matcher<const std::string &> standardError;
    // The text of the log files of the process.
    ::testing::Matcher<const std::string &> logFiles;
};

QString readLogFiles(const QString &folder)
{
    QString text;
    QDirIterator it(folder, {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// The lines wait for the first configuration and are then written only where it says.
TEST(FirstConfigurationTest, EarlyLinesAreWrittenOnlyWhereTheFirstConfigurationSays)
{
    const EarlyLinesCase cases[] = {
        {"quiet", false, false, LogSeverity::Debug, Not(HasSubstr("an early")), Not(HasSubstr("an early"))},
        {"console", true, false, LogSeverity::Debug,
         ContainsRegex("configuration comes now.*an early warning.*a late warning"), Not(HasSubstr("an early"))},
        {"file", false, true, LogSeverity::Debug, Not(HasSubstr("an early")),
         ContainsRegex("an early debug line.*an early warning.*a late warning")},
        {"warnings to a file", false, true, LogSeverity::Warning, Not(HasSubstr("an early")),
         AllOf(HasSubstr("an early warning"), Not(HasSubstr("an early debug line")))},
    };
    SharedDataFolder data(FolderVariable);
    for (const EarlyLinesCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString logs = data.path() + QStringLiteral("/cases/") + QString::fromLatin1(c.name);
        ASSERT_TRUE(QDir().mkpath(logs));
        EXPECT_EXIT(
            {
                qputenv("XDG_DATA_HOME", (data.path() + QStringLiteral("/data")).toUtf8());
                ApplicationLogger::global();
                qDebug().noquote() << "an early debug line";
                qWarning().noquote() << "an early warning";
                std::fputs("the configuration comes now\n", stderr);
                ApplicationLogger::global()->setConfig(
                    ApplicationLoggerConfig(c.console, c.file, c.severity, 1024 * 1024, 10, false, QString(), logs));
                qWarning().noquote() << "a late warning";
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), c.standardError);
        EXPECT_THAT(readLogFiles(logs).toStdString(), c.logFiles);
    }
    // No log file went to the default folder of the data location.
    EXPECT_TRUE(readLogFiles(data.path() + QStringLiteral("/data")).isEmpty());
}

// A process that ends before its configuration is known tells why on the console.
TEST(FirstConfigurationTest, AFatalMessageBeforeAnyConfigurationWritesTheWaitingLinesToTheConsole)
{
    EXPECT_EXIT(
        {
            ApplicationLogger::global();
            qWarning().noquote() << "an early warning";
            qFatal("the process cannot go on");
        },
        ::testing::KilledBySignal(SIGABRT), ContainsRegex("an early warning.*the process cannot go on"));
}

} // namespace
