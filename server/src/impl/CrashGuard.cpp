/*
 * Writes a small text report when the process dies of a fatal signal, and lists or deletes those
 * reports later. install prepares everything the handler needs: the folder path in a static
 * buffer, the folder itself and a loaded unwinder. The handler then works with stack buffers and
 * system calls, since the heap and its locks may be unusable at that point. The reading side runs
 * in normal context and recognises reports by the same prefix and suffix the handler writes.
 */
#include "impl/CrashGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <ctime>

#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ombrix_server_impl {

namespace {

constexpr const char *ReportPrefix = "crash-";
constexpr const char *ReportSuffix = ".txt";
constexpr int GuardedSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Filled before the handlers are installed; read only by them afterwards.
char g_folder[1024];
// Makes a different guarded signal raised while a report is being written skip straight to the
// default action.
volatile sig_atomic_t g_inHandler = 0;

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// Appends the decimal digits of value; returns the new end.
char *appendNumber(char *out, char *end, long long value)
{
    // Digits come out lowest first and are copied in reverse: 120 is stored as 0, 2, 1. A 64-bit
    // value needs at most 20 places, so 24 suffice.
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
    // The body runs at least once, so zero yields one digit.
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest && count < int(sizeof digits));
    if (negative && out < end)
        *out++ = '-';
    while (count && out < end)
        *out++ = digits[--count];
    return out;
}

// Stops at end without writing a terminator, so callers either add one or use the returned pointer
// as the length.
char *appendText(char *out, char *end, const char *text)
{
    while (*text && out < end)
        *out++ = *text++;
    return out;
}

void writeAll(int fd, const char *data, size_t length)
{
    // write may take only part of the data, so the loop continues from where it stopped; an error
    // or a zero result abandons the rest.
    while (length) {
        const ssize_t written = ::write(fd, data, length);
        if (written <= 0)
            return;
        data += written;
        length -= size_t(written);
    }
}

void onFatalSignal(int signal)
{
    if (!g_inHandler) {
        g_inHandler = 1;
        const long long now = static_cast<long long>(::time(nullptr));
        const long long pid = ::getpid();
        const long long tid = ::syscall(SYS_gettid);

        char path[sizeof g_folder + 64];
        // One byte is kept back for the terminating zero. The 64 bytes beyond the folder's size
        // hold the separator and the file name.
        char *end = path + sizeof path - 1;
        char *p = appendText(path, end, g_folder);
        p = appendText(p, end, "/");
        p = appendText(p, end, ReportPrefix);
        // Time 1000, process 812 and thread 815 give crash-1000-812-815.txt.
        p = appendNumber(p, end, now);
        p = appendText(p, end, "-");
        p = appendNumber(p, end, pid);
        p = appendText(p, end, "-");
        p = appendNumber(p, end, tid);
        p = appendText(p, end, ReportSuffix);
        *p = '\0';

        // O_EXCL refuses a name that already exists, symbolic links included, so no earlier file
        // is overwritten; if opening fails, the process still ends by the signal below.
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            char head[256];
            char *headEnd = head + sizeof head;
            char *h = appendText(head, headEnd, "ombrix-server crashed: ");
            h = appendText(h, headEnd, signalName(signal));
            h = appendText(h, headEnd, " (");
            h = appendNumber(h, headEnd, signal);
            h = appendText(h, headEnd, ") in thread ");
            h = appendNumber(h, headEnd, tid);
            h = appendText(h, headEnd, " of process ");
            h = appendNumber(h, headEnd, pid);
            h = appendText(h, headEnd, " at unix time ");
            h = appendNumber(h, headEnd, now);
            h = appendText(h, headEnd, "\nBacktrace:\n");
            writeAll(fd, head, size_t(h - head));
            void *frames[64];
            // Unlike backtrace_symbols, the _fd variant used below writes straight to the
            // descriptor and allocates no result array.
            const int frameCount = ::backtrace(frames, 64);
            ::backtrace_symbols_fd(frames, frameCount, fd);
            ::fsync(fd);
            ::close(fd);
        }
    }
    // The default action ends the process with the signal's own status.
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool isReportName(const QString &name)
{
    return name.startsWith(QLatin1String(ReportPrefix)) && name.endsWith(QLatin1String(ReportSuffix));
}

// Sorted by modification time, newest first, which reports relies on for its limit. A missing
// folder gives an empty list.
QFileInfoList reportFiles(const QString &folderPath)
{
    QFileInfoList files;
    const QFileInfoList entries =
        QDir(folderPath).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Time);
    for (const QFileInfo &entry : entries) {
        if (isReportName(entry.fileName()))
            files.append(entry);
    }
    return files;
}

} // namespace

QString CrashGuard::reportFolder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("crash-reports"));
}

bool CrashGuard::install(const QString &folderPath)
{
    // Made absolute so that a later change of the working directory does not move the reports.
    const QByteArray path = QFile::encodeName(QDir(folderPath).absolutePath());
    // The size must leave room for the terminator, so 1023 bytes is the longest path accepted. A
    // longer one fails before any folder is created.
    if (path.size() >= qsizetype(sizeof g_folder) || !QDir().mkpath(folderPath))
        return false;
    QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    std::memcpy(g_folder, path.constData(), size_t(path.size()));
    g_folder[path.size()] = '\0';
    // backtrace() loads its unwinder on first use; that must not happen in the handler.
    void *frame = nullptr;
    ::backtrace(&frame, 1);
    struct sigaction action = {};
    action.sa_handler = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action on entry, so a second fault of the same kind inside
    // the handler ends the process. SA_NODEFER leaves the signal unblocked, so the handler's own
    // raise takes effect at once.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (const int signal : GuardedSignals)
        sigaction(signal, &action, nullptr);
    return true;
}

QStringList CrashGuard::reports(const QString &folderPath, int limit)
{
    QStringList texts;
    const QFileInfoList files = reportFiles(folderPath);
    // A negative limit becomes 0 and returns nothing; a large one is cut to MaxReports.
    const int count = qBound(0, limit, MaxReports);
    for (const QFileInfo &file : files) {
        if (texts.size() >= count)
            break;
        QFile report(file.filePath());
        // An unreadable file is skipped without using up the limit, so an older report can take
        // its place.
        if (!report.open(QIODevice::ReadOnly))
            continue;
        texts.append(QString::fromUtf8(report.read(MaxReportBytes)));
    }
    return texts;
}

bool CrashGuard::deleteReports(const QString &folderPath)
{
    bool ok = true;
    // remove stands before ok in the condition, so the remaining files are still tried after one
    // fails. With no reports the result is true.
    for (const QFileInfo &file : reportFiles(folderPath))
        ok = QFile::remove(file.filePath()) && ok;
    return ok;
}

void CrashGuard::crashNow()
{
    ::raise(SIGABRT);
    // Only when SIGABRT is ignored or held.
    std::abort();
}

} // namespace ombrix_server_impl
