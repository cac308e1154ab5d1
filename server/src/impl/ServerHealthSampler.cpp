/*
 * Gathers one health record from /proc, the file system and byte counts supplied by the caller.
 * start() stores the paths and takes a first processor reading as the baseline; each sample() then
 * compares a new reading with it and moves the baseline on once enough time has passed. Since
 * processor counters only grow, a load figure needs two readings, and the figures stay 0 until
 * then. Measuring the stored files walks a folder tree, so it is a separate static step whose
 * result is handed to sample().
 */
#include "impl/ServerHealthSampler.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace ombrix_server_impl {

namespace {

constexpr qint64 MaxProcFileBytes = 64 * 1024;
// What SQLite keeps beside a database file.
const char *const DatabaseFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

// The files report no size, so they are read up to a bound instead of to their end.
QByteArray readProcFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, which the callers turn into -1 or an invalid reading.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(MaxProcFileBytes);
}

// A "Name:   123 kB" line of a /proc file, in bytes; -1 when missing.
qint64 procKilobytes(const QString &path, const QByteArray &name)
{
    for (const QByteArray &line : readProcFile(path).split('\n')) {
        // The colon is part of the match, so a longer name that begins the same way is not taken
        // for this one.
        if (!line.startsWith(name + ':'))
            continue;
        bool ok = false;
        // For "VmRSS:   2048 kB" the words are "2048" and "kB", and the result is 2048 * 1024 =
        // 2097152. A line without a number fails the conversion and gives -1.
        const qint64 value = line.mid(name.size() + 1).simplified().split(' ').value(0).toLongLong(&ok);
        return ok ? value * 1024 : -1;
    }
    return -1;
}

// User and system ticks of a process's or thread's stat line; -1 when unreadable. The
// command name in parentheses may hold blanks and parentheses itself.
qint64 statTicks(const QString &path)
{
    const QByteArray content = readProcFile(path);
    // Searching from the end finds the parenthesis that closes the name: in "42 (a (b) c) S 1" the
    // fields start at "S".
    const qsizetype nameEnd = content.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    // After the name: state, ppid, pgrp, session, tty, tpgid, flags, four fault
    // counts, then utime and stime.
    const QList<QByteArray> fields = content.mid(nameEnd + 1).simplified().split(' ');
    // Counted from the state at index 0, utime is at 11 and stime at 12, so 13 fields are needed.
    if (fields.size() < 13)
        return -1;
    bool userOk = false;
    bool systemOk = false;
    const qint64 user = fields.at(11).toLongLong(&userOk);
    const qint64 system = fields.at(12).toLongLong(&systemOk);
    return userOk && systemOk && user >= 0 && system >= 0 ? user + system : -1;
}

double percentOf(qint64 part, double whole, double cap)
{
    // Clamping turns a negative difference into 0 and cuts a small overshoot from counters read at
    // slightly different moments. The whole must not be 0; updateCpuFigures() returns before that
    // can happen.
    return std::clamp(100.0 * double(part) / whole, 0.0, cap);
}

} // namespace

void ServerHealthSampler::start(qint64 nowUtcInMillis, const QString &dataFolder, const QString &databaseFilePath)
{
    m_startedUtcInMillis = nowUtcInMillis;
    m_dataFolder = dataFolder;
    m_databaseFilePath = databaseFilePath;
    // Earlier figures are dropped with the old baseline, so a restarted sampler does not report
    // load from before.
    m_cpuBaseline = readCpu();
    m_cpuFigures = CpuFigures();
}

qint64 ServerHealthSampler::uptimeInMillis(qint64 nowUtcInMillis) const
{
    // A clock set back to before the start gives 0 instead of a negative uptime.
    return qMax<qint64>(0, nowUtcInMillis - m_startedUtcInMillis);
}

QString ServerHealthSampler::attachmentFolder() const
{
    return QDir(m_dataFolder).filePath(QStringLiteral("attachments"));
}

ServerHealthSampler::StoredBytes ServerHealthSampler::measureStoredBytes(const QString &databaseFilePath,
                                                                         const QString &attachmentFolder)
{
    StoredBytes stored;
    for (const char *suffix : DatabaseFileSuffixes) {
        const QFileInfo file(databaseFilePath + QLatin1String(suffix));
        // A side file that does not exist adds nothing; the empty first suffix stands for the
        // database file itself.
        if (file.isFile())
            stored.databaseBytes += file.size();
    }
    // Hidden files have to be asked for, or they would be left out of the sum. Symbolic links are
    // skipped, so that files elsewhere are not counted.
    QDirIterator files(attachmentFolder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        stored.attachmentBytes += files.fileInfo().size();
    }
    return stored;
}

ServerHealthSampler::DiskFigures ServerHealthSampler::diskFigures() const
{
    if (m_diskFigures)
        return *m_diskFigures;
    const QStorageInfo storage(m_dataFolder);
    // Unknown figures are a total of 0 and a free size of -1, so a full disk, with 0 free, can be
    // told apart.
    if (!storage.isValid() || !storage.isReady())
        return DiskFigures();
    return DiskFigures{storage.bytesTotal(), storage.bytesAvailable()};
}

void ServerHealthSampler::setProcFolder(const QString &folder)
{
    m_procFolder = folder;
    m_cpuBaseline = readCpu();
    m_cpuFigures = CpuFigures();
}

ServerHealthSampler::CpuReading ServerHealthSampler::readCpu() const
{
    CpuReading reading;
    const QList<QByteArray> lines = readProcFile(m_procFolder + QStringLiteral("/stat")).split('\n');
    for (const QByteArray &line : lines) {
        // The blank separates the line that sums all processors from "cpu0", "cpu1" and so on,
        // which are only counted further down.
        if (line.startsWith("cpu ")) {
            // user, nice, system, idle, iowait, irq, softirq, steal; guest time is
            // already in user.
            const QList<QByteArray> fields = line.simplified().split(' ');
            // The word "cpu" and eight counters make nine fields.
            if (fields.size() < 9)
                return CpuReading();
            for (int i = 1; i <= 8; ++i) {
                bool ok = false;
                const qint64 ticks = fields.at(i).toLongLong(&ok);
                if (!ok || ticks < 0)
                    return CpuReading();
                reading.machineTicks += ticks;
                // Waiting for input or output counts as idle, as the processor does no work in
                // that time.
                if (i == 4 || i == 5)
                    reading.idleTicks += ticks;
            }
            reading.isValid = true;
        } else if (line.startsWith("cpu") && line.size() > 3 && std::isdigit(static_cast<unsigned char>(line.at(3)))) {
            ++reading.cpuCount;
        }
    }
    // A valid reading thus has at least one processor, which the later divisions by cpuCount rely
    // on.
    if (!reading.isValid || reading.cpuCount == 0)
        return CpuReading();
    reading.processTicks = statTicks(m_procFolder + QStringLiteral("/self/stat"));
    // thread-self is the thread that reads it, so the baseline and the samples must be taken on
    // the same thread.
    reading.threadTicks = statTicks(m_procFolder + QStringLiteral("/thread-self/stat"));
    return reading;
}

void ServerHealthSampler::updateCpuFigures()
{
    const CpuReading now = readCpu();
    // A failed reading leaves both the baseline and the last figures in place.
    if (!now.isValid)
        return;
    const CpuReading &before = m_cpuBaseline;
    const qint64 machineTicks = now.machineTicks - before.machineTicks;
    if (!before.isValid || before.cpuCount != now.cpuCount || machineTicks < 0) {
        // Nothing to compare with yet, or processors came or went.
        m_cpuBaseline = now;
        return;
    }
    static const long ticksPerSecond = qMax(1L, sysconf(_SC_CLK_TCK));
    // All processors together collect cpuCount * ticksPerSecond ticks in a second: 400 for 4
    // processors at 100 ticks. Below that the baseline stays, so frequent calls add up to a full
    // interval instead of starting over.
    if (machineTicks < qint64(now.cpuCount) * ticksPerSecond)
        return;
    const qint64 idleTicks = now.idleTicks - before.idleTicks;
    // Dividing by the processor count gives the elapsed time in ticks of one processor. With 4
    // processors, 800 machine ticks and 400 of them idle, 200 ticks have passed: the machine is at
    // 50 percent, a process with 300 ticks at 150, and a thread with 180 at 90.
    const double elapsedTicks = double(machineTicks) / now.cpuCount;
    m_cpuFigures.machinePercent = percentOf(machineTicks - idleTicks, double(machineTicks), 100.0);
    m_cpuFigures.processPercent = now.processTicks >= 0 && before.processTicks >= 0
        ? percentOf(now.processTicks - before.processTicks, elapsedTicks, 100.0 * now.cpuCount)
        : 0.0;
    m_cpuFigures.threadPercent = now.threadTicks >= 0 && before.threadTicks >= 0
        ? percentOf(now.threadTicks - before.threadTicks, elapsedTicks, 100.0)
        : 0.0;
    m_cpuBaseline = now;
}

OmbrixServerHealth ServerHealthSampler::sample(qint64 nowUtcInMillis, const StoredBytes &stored)
{
    // Must come before the record is built, which reads m_cpuFigures.
    updateCpuFigures();
    const DiskFigures disk = diskFigures();
    const QString meminfo = m_procFolder + QStringLiteral("/meminfo");
    return OmbrixServerHealth(uptimeInMillis(nowUtcInMillis), nowUtcInMillis, disk.totalBytes, disk.freeBytes,
                              stored.databaseBytes, stored.attachmentBytes, procKilobytes(meminfo, "MemTotal"),
                              procKilobytes(meminfo, "MemAvailable"),
                              procKilobytes(m_procFolder + QStringLiteral("/self/status"), "VmRSS"),
                              m_cpuFigures.machinePercent, m_cpuFigures.processPercent, m_cpuFigures.threadPercent, 0,
                              0, 0, 0);
}

} // namespace ombrix_server_impl
