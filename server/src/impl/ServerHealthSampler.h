#pragma once

#include "OmbrixServerHealth.h"

#include <QString>

#include <optional>

namespace ombrix_server_impl {

// One health sample of the running server: uptime, the file system of the data folder,
// the bytes of the database and the attachment files, the machine's and the process's
// memory and processor load. Data rates are not measured (0).
//
// Processor load is measured between two samples at least a second apart (a sample
// sooner repeats the last figures): the machine's load in percent of all its processors,
// the process's and the calling thread's in percent of one processor (as top shows
// them; a busy process may exceed 100).
class ServerHealthSampler
{
public:
    struct DiskFigures
    {
        qint64 totalBytes = 0;
        // -1: not known.
        qint64 freeBytes = -1;
    };

    // The files the server keeps; measured off the server's thread.
    struct StoredBytes
    {
        qint64 databaseBytes = 0;
        qint64 attachmentBytes = 0;
    };

    void start(qint64 nowUtcInMillis, const QString &dataFolder, const QString &databaseFilePath);
    qint64 uptimeInMillis(qint64 nowUtcInMillis) const;

    // The database file with its write-ahead log, shared-memory index and rollback
    // journal, and every file under the attachment folder. Touches nothing of the
    // sampler's state, so it runs on any thread.
    static StoredBytes measureStoredBytes(const QString &databaseFilePath, const QString &attachmentFolder);
    QString databaseFilePath() const { return m_databaseFilePath; }
    QString attachmentFolder() const;

    // To be called on the server's thread: its load is the main thread's.
    OmbrixServerHealth sample(qint64 nowUtcInMillis, const StoredBytes &stored);

    // The data folder's file system as measured, unless figures are set (for tests).
    DiskFigures diskFigures() const;
    void setDiskFigures(const std::optional<DiskFigures> &figures) { m_diskFigures = figures; }
    // Where processor and memory figures are read ("/proc" unless set, for tests); the
    // load is measured afresh from there.
    void setProcFolder(const QString &folder);

private:
    struct CpuReading
    {
        bool isValid = false;
        int cpuCount = 0;
        // Clock ticks of all processors together, and of them those spent idle.
        qint64 machineTicks = 0;
        qint64 idleTicks = 0;
        // -1: not readable.
        qint64 processTicks = -1;
        qint64 threadTicks = -1;
    };
    struct CpuFigures
    {
        double machinePercent = 0;
        double processPercent = 0;
        double threadPercent = 0;
    };

    CpuReading readCpu() const;
    void updateCpuFigures();

    qint64 m_startedUtcInMillis = 0;
    QString m_dataFolder;
    QString m_databaseFilePath;
    QString m_procFolder = QStringLiteral("/proc");
    std::optional<DiskFigures> m_diskFigures;
    CpuReading m_cpuBaseline;
    CpuFigures m_cpuFigures;
};

} // namespace ombrix_server_impl
