/*
 * Runs the global logger against real files, the console, the in-memory tail and the crash report
 * path, and reads back what arrived at each. Most tests set a configuration, log through Qt's own
 * macros and then compare the file, the tail or the emitted events. The crash tests enter through
 * CoreCrashReporter::onCrashReport() and look for the report files afterwards. All of them share
 * one process-wide logger, so a test that connects to its signal or changes its lock timeout has
 * to undo that before it ends.
 */
#include "LoggerFixture.h"

#include "CoreCrashReporter.h"
#include "application_logger/impl/ApplicationLoggerImpl.h"
#include "application_logger/impl/CrashReportUtil.h"
#include "application_logger/impl/LogTail.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>

#include <cstdio>
#include <future>
#include <thread>
#include <unistd.h>
#include <vector>

using application_logger_impl::CrashReportUtil;
using application_logger_impl::LogFileUtil;
using application_logger_impl::LogTail;

namespace {

// Opened without text mode, so CR and LF come back as they are on disk. A file that cannot be
// opened reads as empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Points the standard output and error streams at files while it exists.
class ConsoleRedirect
{
public:
    explicit ConsoleRedirect(const QString &folder)
        : m_outPath(folder + QStringLiteral("/stdout.txt"))
        , m_errPath(folder + QStringLiteral("/stderr.txt"))
    {
        // Text still in the stdio buffers belongs to the old targets and has to go out before the
        // descriptors change, or it would end up in the capture files.
        std::fflush(stdout);
        std::fflush(stderr);
        m_savedOut = dup(1);
        m_savedErr = dup(2);
        std::FILE *out = std::fopen(m_outPath.toLocal8Bit().constData(), "w");
        std::FILE *err = std::fopen(m_errPath.toLocal8Bit().constData(), "w");
        // dup2() makes descriptor 1 a second handle on the open file, so the fclose() calls below
        // close just the extra handles and the redirection stays in force.
        dup2(fileno(out), 1);
        dup2(fileno(err), 2);
        std::fclose(out);
        std::fclose(err);
    }
    // A failed ASSERT leaves the test early; the destructor then still gives the real streams
    // back.
    ~ConsoleRedirect() { restore(); }

    void restore()
    {
        // A negative saved descriptor means the streams are already back, so a call by hand
        // followed by the destructor restores them once.
        if (m_savedOut < 0)
            return;
        // Flushed while the descriptors still point at the files, so output buffered during the
        // redirection is captured and does not leak to the real console.
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(m_savedOut, 1);
        dup2(m_savedErr, 2);
        close(m_savedOut);
        close(m_savedErr);
        m_savedOut = m_savedErr = -1;
    }
    // Read this after restore(): before it, part of the output may still sit in the stdio buffer.
    QByteArray out() const { return readFile(m_outPath); }
    QByteArray err() const { return readFile(m_errPath); }

private:
    QString m_outPath;
    QString m_errPath;
    int m_savedOut = -1;
    int m_savedErr = -1;
};

// Lines of a log file; false when the text holds a bare CR or LF or ends mid-line.
bool splitCrlfLines(const QByteArray &text, QList<QByteArray> *lines)
{
    // "a\r\nb\r\n" gives the lines a and b, and empty text gives no lines and true. With
    // "a\nb\r\n" the first piece is "a\nb", which holds a bare LF, so the answer is false. On
    // false the list keeps the lines found up to that point.
    lines->clear();
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf("\r\n", start);
        if (end < 0)
            return false;
        const QByteArray line = text.mid(start, end - start);
        if (line.contains('\r') || line.contains('\n'))
            return false;
        lines->append(line);
        // Skips both characters of the CRLF.
        start = end + 2;
    }
    return true;
}

const QRegularExpression &lineShape()
{
    // The time has three digits of milliseconds after a third colon, then come severity, function,
    // line number and message, as in "12:34:56:789 INFO Room::open:42 - text". Built once, as it
    // is matched against thousands of lines.
    static const QRegularExpression shape(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d:\\d{3} (FATAL|CRITICAL|WARNING|INFO|DEBUG) \\S.*:\\d+ - .*$"));
    return shape;
}

} // namespace

class ApplicationLoggerTest : public LoggerFixture
{
};

TEST_F(ApplicationLoggerTest, EightThreadsWriteWholeLinesAndTheConsoleSplitsBySeverity)
{
    apply(true, true, LogSeverity::Debug);
    constexpr int Threads = 8;
    constexpr int PerThread = 400;
    // Created before the threads start and restored after they have been joined, so the
    // descriptors do not change while a thread is writing.
    ConsoleRedirect console(logsPath());
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // t is captured by value, because the loop changes it while the thread is already running.
        threads.emplace_back([t] {
            for (int i = 0; i < PerThread; ++i) {
                // Odd numbers become long warnings and even ones shorter infos, so two lines
                // written into each other would break the line shape or the counts.
                if (i % 2)
                    qWarning().noquote() << QStringLiteral("w-%1-%2").arg(t).arg(i) << QString(100, QLatin1Char('x'));
                else
                    qInfo().noquote() << QStringLiteral("i-%1-%2").arg(t).arg(i) << QString(50, QLatin1Char('y'));
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // Back to the real console before the checks, so that the failure messages of the test
    // framework are seen and do not end up in the captured text.
    console.restore();

    const QString logFile = LogFileUtil::currentLogFilePath();
    ASSERT_FALSE(logFile.isEmpty());
    EXPECT_EQ(QFileInfo(logFile).absolutePath(), QFileInfo(logsPath()).absoluteFilePath());
    QList<QByteArray> lines;
    ASSERT_TRUE(splitCrlfLines(readFile(logFile), &lines));
    // The log file may also hold lines that are not from the threads, so just the messages with a
    // marker such as "w-3-17" are collected. Eight threads with 400 messages each must give 3200
    // different markers.
    QSet<QByteArray> markers;
    for (const QByteArray &line : lines) {
        ASSERT_TRUE(lineShape().match(QString::fromUtf8(line)).hasMatch()) << line.constData();
        // The first " - " ends the line's header, and the message starts three characters later.
        const qsizetype dash = line.indexOf(" - ");
        const QByteArray message = line.mid(dash + 3);
        if (message.startsWith("w-") || message.startsWith("i-"))
            markers.insert(message.left(message.indexOf(' ')));
    }
    EXPECT_EQ(markers.size(), Threads * PerThread);

    QList<QByteArray> outLines;
    QList<QByteArray> errLines;
    ASSERT_TRUE(splitCrlfLines(console.out(), &outLines));
    ASSERT_TRUE(splitCrlfLines(console.err(), &errLines));
    // Half of the 3200 messages go to each stream, 1600 infos to the standard output and 1600
    // warnings to the error stream. These are counts of lines, not of different markers, so a line
    // written twice would show.
    EXPECT_EQ(outLines.size(), Threads * PerThread / 2);
    EXPECT_EQ(errLines.size(), Threads * PerThread / 2);
    for (const QByteArray &line : outLines)
        ASSERT_TRUE(line.contains(" INFO ") && line.contains(" - i-")) << line.constData();
    for (const QByteArray &line : errLines)
        ASSERT_TRUE(line.contains(" WARNING ") && line.contains(" - w-")) << line.constData();
}

TEST_F(ApplicationLoggerTest, DroppedEventsLeaveNoTrace)
{
    int emitted = 0;
    QStringList messages;
    const QMetaObject::Connection connection =
        QObject::connect(ApplicationLogger::global(), &ApplicationLogger::logEvent, [&](const LogEvent &event) {
            ++emitted;
            messages.append(event.message());
        });

    apply(false, true, LogSeverity::Warning);
    emitted = 0;
    qInfo("below-threshold-info");
    qDebug("below-threshold-debug");
    qWarning("at-threshold-warning");
    // The filter is on but has no pattern, so nothing matches and even a critical message is
    // dropped.
    apply(false, true, LogSeverity::Debug, true, QString());
    qCritical("filtered-out-critical");
    // GoogleTest puts the test body in a class whose name starts with the suite's name and an
    // underscore. The star covers that beginning, and what follows the test's name need not match.
    apply(false, true, LogSeverity::Debug, true, QStringLiteral("*DroppedEventsLeaveNoTrace"));
    qDebug("filtered-in-debug");
    // The lambda refers to local variables of this test, so the connection must not live on after
    // them.
    QObject::disconnect(connection);

    const QString tail = ApplicationLogger::global()->logTail(-1);
    const QByteArray file = readFile(LogFileUtil::currentLogFilePath());
    // A dropped event must be absent from all three outputs: the tail, the file and the signal.
    for (const char *gone : {"below-threshold-info", "below-threshold-debug", "filtered-out-critical"}) {
        EXPECT_FALSE(tail.contains(QLatin1String(gone))) << gone;
        EXPECT_FALSE(file.contains(gone)) << gone;
        EXPECT_FALSE(messages.contains(QLatin1String(gone))) << gone;
    }
    for (const char *kept : {"at-threshold-warning", "filtered-in-debug"}) {
        EXPECT_TRUE(tail.contains(QLatin1String(kept))) << kept;
        EXPECT_TRUE(file.contains(kept)) << kept;
        EXPECT_TRUE(messages.contains(QLatin1String(kept))) << kept;
    }
}

namespace {

// Gives the log call a known class and function name. It stands in an unnamed namespace, and
// neither that nor the return type may show in the logged name.
struct EscapeProbe
{
    // Without noquote() QDebug puts the string in quotes and writes the line break as a backslash
    // and an n; the logger has to turn that back into a real break.
    void log() { qDebug() << QStringLiteral("first\nsecond"); }
};

} // namespace

TEST_F(ApplicationLoggerTest, EscapesBecomeLineBreaksAndFunctionsAreShort)
{
    EscapeProbe().log();
    const QString tail = ApplicationLogger::global()->logTail(-1);
    EXPECT_TRUE(tail.contains(QStringLiteral(" DEBUG EscapeProbe::log:")));
    // The break inside the message comes out as CRLF, like the one that ends the line.
    EXPECT_TRUE(tail.contains(QStringLiteral(" - \"first\r\nsecond\"\r\n"))) << tail.right(300).toStdString();
}

TEST_F(ApplicationLoggerTest, SameConfigurationTwiceAnnouncesItOnce)
{
    const auto announcements = [] {
        return ApplicationLogger::global()->logTail(-1).count(QStringLiteral("Current Crash Reports directory: "));
    };
    // The tail may already hold announcements from earlier configurations, so the test compares
    // the growth and not the total.
    const qsizetype before = announcements();
    apply(false, true, LogSeverity::Info);
    // An equal configuration must not be announced again: two calls add one line.
    apply(false, true, LogSeverity::Info);
    EXPECT_EQ(announcements(), before + 1);
    const QString tail = ApplicationLogger::global()->logTail(-1);
    EXPECT_TRUE(tail.contains(QStringLiteral("Logs write to a log files are: ENABLED")));
    EXPECT_TRUE(tail.contains(QStringLiteral("Current Logs directory: ") + QFileInfo(logsPath()).absoluteFilePath()));
    EXPECT_EQ(ApplicationLogger::global()->config(),
              ApplicationLoggerConfig(false, true, LogSeverity::Info, 1024 * 1024, 10, false, QString(), logsPath()));
}

TEST_F(ApplicationLoggerTest, TailKeepsTheNewestMebibyteAndAnswersItsOldestPart)
{
    // 1100 lines of more than 1000 bytes each come to over 1,100,000 bytes, more than the
    // 1,048,576 of a mebibyte, so the oldest lines have to go.
    const QString filler(1000, QLatin1Char('z'));
    qDebug().noquote() << "tail-first-marker" << filler;
    for (int i = 0; i < 1100; ++i)
        qDebug().noquote() << QStringLiteral("tail-line-%1").arg(i) << filler;
    const QString tail = ApplicationLogger::global()->logTail(-1);
    EXPECT_LE(tail.toUtf8().size(), LogTail::MaxSizeInBytes);
    // Lines are dropped whole, so the space left free is smaller than one line, and a line here
    // stays below 1100 bytes.
    EXPECT_GT(tail.toUtf8().size(), LogTail::MaxSizeInBytes - 1100);
    EXPECT_FALSE(tail.contains(QStringLiteral("tail-first-marker")));
    EXPECT_TRUE(tail.endsWith(QStringLiteral("tail-line-1099 ") + filler + QStringLiteral("\r\n")));
    // A positive length counts from the oldest text kept and not from the newest; -1 gives the
    // whole tail and 0 gives nothing.
    EXPECT_EQ(ApplicationLogger::global()->logTail(100), tail.left(100));
    EXPECT_EQ(ApplicationLogger::global()->logTail(0), QString());
}

TEST(LogTailTest, BoundIsExactAndAnOversizedLineEmptiesIt)
{
    LogTail tail;
    tail.append(QByteArray(LogTail::MaxSizeInBytes - 10, 'a'));
    // The two lines fill the limit exactly, and neither is dropped yet.
    tail.append(QByteArray(10, 'b'));
    EXPECT_EQ(tail.size(), LogTail::MaxSizeInBytes);
    EXPECT_EQ(tail.lineCount(), 2);
    // One byte over the limit removes the whole first line, not just one byte of it: 10 + 1 = 11
    // bytes remain.
    tail.append(QByteArray(1, 'c'));
    EXPECT_EQ(tail.size(), 11);
    EXPECT_EQ(tail.join(), QByteArray(10, 'b') + "c");
    // A line that is larger than the limit by itself is not kept, and the lines before it are gone
    // as well.
    tail.append(QByteArray(LogTail::MaxSizeInBytes + 1, 'd'));
    EXPECT_EQ(tail.size(), 0);
    EXPECT_EQ(tail.join(), QByteArray());
}

TEST_F(ApplicationLoggerTest, CrashMessageWritesOneReportFileWithItsHeader)
{
    // Name and version are set before the report is made, because its header quotes them.
    QCoreApplication::setApplicationName(QStringLiteral("Ombrix Client"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    // Tab, angle brackets, ampersand and quotes must reach the file unchanged.
    const QString report = QStringLiteral("Unable to continue\n\tstack <frame> & \"more\"");
    CoreCrashReporter::onCrashReport(report);

    const QList<QFileInfo> files = ApplicationLogger::global()->crashReportFilesListedByTime();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].absoluteFilePath().startsWith(QFileInfo(dataHome()).absoluteFilePath()));
    EXPECT_EQ(files[0].dir().dirName(), QStringLiteral("crash_reports"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^crash-\\d\\d-\\d\\d-\\d{4}-\\d\\d-\\d\\d-\\d\\d\\.log$"))
                    .match(files[0].fileName())
                    .hasMatch());
    const QString text = QString::fromUtf8(readFile(files[0].absoluteFilePath()));
    // The header ends with the empty line after the platform. The platform stands in a group so
    // that it can be compared with Qt's own name for the system.
    const QRegularExpression header(QStringLiteral(
        "^Please, send this crash report to application manufacturer\\.\r\n\r\n"
        "Timestamp: (?:Mon|Tue|Wed|Thu|Fri|Sat|Sun) (?:Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \\d{1,2} "
        "\\d\\d:\\d\\d:\\d\\d \\d{4} GMT\r\n"
        "Application: Ombrix Client\r\nVersion: 1\\.2\\.3\r\nPlatform: ([^\r\n]*)\r\n\r\n"));
    const QRegularExpressionMatch match = header.match(text);
    ASSERT_TRUE(match.hasMatch()) << text.toStdString();
    EXPECT_EQ(match.captured(1), QSysInfo::prettyProductName());
    // The match starts at the beginning of the file, so its length is also the offset where the
    // report text begins.
    EXPECT_EQ(text.mid(match.capturedLength()), report);

    const QString tail = ApplicationLogger::global()->logTail(-1);
    EXPECT_TRUE(tail.contains(QStringLiteral(" CRITICAL static void CoreCrashReporter::onCrashReport:")))
        << tail.right(2000).toStdString();
    EXPECT_TRUE(tail.contains(QStringLiteral(" DEBUG CrashReportUtil::handle:")));
    EXPECT_TRUE(tail.contains(QStringLiteral("Wrote new Crash Report by path: ") + files[0].absoluteFilePath()));
}

TEST_F(ApplicationLoggerTest, ReportsOfOneSecondNeverShareAFile)
{
    // The file names are exact to the second, so reports made this quickly would get the same name
    // and overwrite each other if the writer did not take care of it.
    CoreCrashReporter::onCrashReport(QStringLiteral("first report"));
    CoreCrashReporter::onCrashReport(QStringLiteral("second report"));
    CoreCrashReporter::onCrashReport(QStringLiteral("third report"));
    const QList<QFileInfo> files = ApplicationLogger::global()->crashReportFilesListedByTime();
    ASSERT_EQ(files.size(), 3);
    QStringList bodies;
    // The header holds two empty lines, one after its first sentence and one after the platform.
    // Splitting at them leaves the report text from part 2 on.
    for (const QFileInfo &file : files)
        bodies.append(QString::fromUtf8(readFile(file.absoluteFilePath())).section(QStringLiteral("\r\n\r\n"), 2));
    EXPECT_EQ(bodies, QStringList({"first report", "second report", "third report"}));

    // Only the reports go; another file in the folder stays.
    const QString foreign = ApplicationLogger::global()->crashReportsDir().absoluteFilePath(QStringLiteral("notes.log"));
    // The temporary QFile is closed at the end of the statement and leaves an empty file. It ends
    // in .log like the reports, so the ending alone must not decide what is removed.
    ASSERT_TRUE(QFile(foreign).open(QIODevice::WriteOnly));
    ApplicationLogger::global()->removeAllCrashReportFiles();
    EXPECT_TRUE(ApplicationLogger::global()->crashReportFilesListedByTime().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(foreign));
}

TEST_F(ApplicationLoggerTest, FilesAreOwnerOnlyInOwnerOnlyFolders)
{
    // Makes sure that there is a current log file whose permissions can be read.
    qDebug("permissions-marker");
    CoreCrashReporter::onCrashReport(QStringLiteral("permissions"));
    // Qt reports the rights of the owner and those of the current user separately. The test is run
    // by the owner, so both sets appear, and comparing for equality makes any right for group or
    // others a failure.
    const QFile::Permissions file = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // A folder also needs the execute right, without which it cannot be entered.
    const QFile::Permissions folder = file | QFile::ExeOwner | QFile::ExeUser;
    const QList<QFileInfo> reports = ApplicationLogger::global()->crashReportFilesListedByTime();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].permissions(), file);
    EXPECT_EQ(QFileInfo(reports[0].absolutePath()).permissions(), folder);
    EXPECT_EQ(QFileInfo(LogFileUtil::currentLogFilePath()).permissions(), file);

    // The default log folder is made owner-only too.
    const ApplicationLoggerConfig defaults = ApplicationLoggerConfig::defaultConfiguration();
    EXPECT_EQ(QFileInfo(LogFileUtil::logsDir(defaults).absolutePath()).permissions(), folder);
}

TEST_F(ApplicationLoggerTest, UnusableConfiguredFolderFallsBackToTheDataLocation)
{
    // A plain file stands where a parent folder would have to be, so "/sub" cannot be created by
    // any user, root included. Taking away write permission would not stop root.
    const QString blocker = logsPath() + QStringLiteral("/plain-file");
    ASSERT_TRUE(QFile(blocker).open(QIODevice::WriteOnly));
    const ApplicationLoggerConfig config(false, true, LogSeverity::Debug, 0, 10, false, QString(),
                                         blocker + QStringLiteral("/sub"));
    const QDir dir = LogFileUtil::logsDir(config);
    EXPECT_EQ(dir.dirName(), QStringLiteral("logs"));
    EXPECT_TRUE(dir.absolutePath().startsWith(QFileInfo(dataHome()).absoluteFilePath()));
}

TEST_F(ApplicationLoggerTest, NewFolderTakesEffectWithTheNextFile)
{
    qDebug("before-folder-change");
    const QString first = LogFileUtil::currentLogFilePath();
    QTemporaryDir other;
    ApplicationLogger::global()->setConfig(
        ApplicationLoggerConfig(false, true, LogSeverity::Debug, 0, 10, false, QString(), other.path()));
    qDebug("after-folder-change");
    // The open file stays in use after the change and takes the next line too, while logDir()
    // already answers with the new folder.
    EXPECT_EQ(LogFileUtil::currentLogFilePath(), first);
    EXPECT_TRUE(readFile(first).contains("after-folder-change"));
    EXPECT_EQ(ApplicationLogger::global()->logDir().absolutePath(), QFileInfo(other.path()).absoluteFilePath());
}

TEST_F(ApplicationLoggerTest, RotationKeepsTheCrossingLineAndTheNewestFiles)
{
    constexpr qint64 MaxSize = 1024 * 1024;
    QTemporaryDir folder;
    const ApplicationLoggerConfig config(false, true, LogSeverity::Debug, MaxSize, 3, false, QString(), folder.path());
    const QDir dir(folder.path());
    // These names resemble the logger's own but lack the full date and time form, so neither
    // counting nor clearing up may touch them.
    const QStringList foreign{"notes.log", "recording.wav", "crash-01-01-2020-00-00-00.log", "2020-01-01.log"};
    for (const QString &name : foreign)
        ASSERT_TRUE(QFile(dir.absoluteFilePath(name)).open(QIODevice::WriteOnly));
    const QStringList old{"2020-01-01-00-00-00-000.log", "2020-01-01-00-00-00-001.log", "2020-01-01-00-00-00-002.log"};
    for (int i = 0; i < old.size(); ++i) {
        QFile file(dir.absoluteFilePath(old[i]));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The files are sorted by modification time, so the times are set one second apart in the
        // order of the names, and all lie before any file written now.
        file.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0, i)), QFileDevice::FileModificationTime);
    }

    // Closes the file that is still open from the earlier configuration, so the first write below
    // starts a new one in this folder.
    LogFileUtil::closeLogFile();
    QStringList begun;
    QList<qint64> lastLineSizes;
    qint64 lastLineSize = 0;
    // Runs until the fifth file has begun, however many lines that takes.
    for (int i = 0; begun.size() < 5; ++i) {
        const QByteArray line = QByteArray::number(i) + ' ' + QByteArray(700 + i % 300, 'q') + "\r\n";
        LogFileUtil::write(config, line);
        const QString current = LogFileUtil::currentLogFilePath();
        // A new path means that the previous line was the last one in the previous file.
        // lastLineSize still holds that line's size here, as it is updated further down.
        if (begun.isEmpty() || begun.last() != current) {
            if (!begun.isEmpty())
                lastLineSizes.append(lastLineSize);
            begun.append(current);
        }
        lastLineSize = line.size();
        // Three old files and the new one make four with a limit of three, so one has to go, and
        // it is the oldest.
        if (begun.size() == 1 && i == 0) {
            // The first new file is counted at once: the oldest old file is gone.
            EXPECT_FALSE(dir.exists(old[0]));
            EXPECT_TRUE(dir.exists(old[1]));
        }
    }
    // The last file begun is left out because it is not full yet, and files already removed by the
    // rotation are skipped.
    for (int i = 0; i + 1 < begun.size(); ++i) {
        if (!QFileInfo::exists(begun[i]))
            continue;
        const qint64 size = QFileInfo(begun[i]).size();
        EXPECT_GT(size, MaxSize) << i;
        // Together with the check above this fixes the moment of rotation: the line that crosses
        // the limit is still written whole to the old file, and without it the file was within the
        // limit.
        EXPECT_LE(size - lastLineSizes[i], MaxSize) << i;
        EXPECT_TRUE(readFile(begun[i]).endsWith("\r\n"));
    }
    QStringList kept;
    for (const QFileInfo &file : LogFileUtil::logFilesSortedByModificationTimeAsc(config))
        kept.append(file.absoluteFilePath());
    // Five files were begun and three may stay, so the first two are gone and the list starts at
    // index 2, oldest first.
    EXPECT_EQ(kept, begun.mid(2));
    for (const QString &name : foreign)
        EXPECT_TRUE(dir.exists(name)) << name.toStdString();
    EXPECT_FALSE(dir.exists(old[1]));
    EXPECT_FALSE(dir.exists(old[2]));
}

// A thread that faulted while it held the logger's lock never lets it go: the crash
// report is still written and the tail is given up instead of waiting for ever.
TEST_F(ApplicationLoggerTest, CrashPathDoesNotWaitForAHeldLock)
{
    // A short timeout keeps the test fast, as the crash path waits this long for the lock before
    // it goes on.
    application_logger_impl::ApplicationLoggerImpl::setCrashPathLockTimeoutMs(50);
    std::promise<void> inside;
    std::promise<void> release;
    // A shared_future can be copied, which lets the lambda hold its own copy.
    std::shared_future<void> released(release.get_future());
    // The connection must be direct, so that the slot runs in the logging thread and blocks it in
    // the middle of the call. A queued one would hand the event to the main thread, and the holder
    // would just go on.
    QObject::connect(
        ApplicationLogger::global(), &ApplicationLogger::logEvent, ApplicationLogger::global(),
        [&inside, released](const LogEvent &event) {
            // Other events pass straight through. The marker is logged once, which matters because
            // a second set_value() on the same promise would throw.
            if (event.message() == QStringLiteral("hold-the-lock")) {
                inside.set_value();
                released.wait();
            }
        },
        Qt::DirectConnection);
    std::thread holder([] { qInfo("hold-the-lock"); });
    // From here on the holder is known to be inside the slot, so the crash call below cannot come
    // too early.
    inside.get_future().wait();

    CoreCrashReporter::onCrashReport(QStringLiteral("report while the lock is held"));
    EXPECT_EQ(ApplicationLogger::global()->logTail(-1), QString());
    // The files are asked of CrashReportUtil directly and not through the logger, whose lock is
    // still held.
    const QList<QFileInfo> files = CrashReportUtil::crashReportFilesListedByTime();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(readFile(files[0].absoluteFilePath()).endsWith("report while the lock is held"));

    // Must come before join(), or the holder would wait for the release and this thread for the
    // holder.
    release.set_value();
    holder.join();
    // The slot refers to the local promise, so it has to be disconnected before the test returns.
    QObject::disconnect(ApplicationLogger::global(), &ApplicationLogger::logEvent, ApplicationLogger::global(), nullptr);
    application_logger_impl::ApplicationLoggerImpl::setCrashPathLockTimeoutMs(3000);
    // With the lock free again the tail can be read, and the line that was held up has not been
    // lost.
    EXPECT_TRUE(ApplicationLogger::global()->logTail(-1).contains(QStringLiteral("hold-the-lock")));
}
