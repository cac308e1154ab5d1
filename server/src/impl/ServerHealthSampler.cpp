#include "impl/ServerHealthSampler.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

namespace ombrix_server_impl {

namespace {

constexpr qint64 MaxProcFileBytes = 64 * 1024;

// A "Name:   123 kB" line of a /proc file, in bytes; -1 when missing. The files report
// no size, so they are read up to a bound instead of to their end.
qint64 procKilobytes(const QString &path, const QByteArray &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray content = file.read(MaxProcFileBytes);
    for (const QByteArray &line : content.split('\n')) {
        if (!line.startsWith(name + ':'))
            continue;
        bool ok = false;
        const qint64 value = line.mid(name.size() + 1).simplified().split(' ').value(0).toLongLong(&ok);
        return ok ? value * 1024 : -1;
    }
    return -1;
}

} // namespace

void ServerHealthSampler::start(qint64 nowUtcInMillis, const QString &dataFolder, const QString &databaseFilePath)
{
    m_startedUtcInMillis = nowUtcInMillis;
    m_dataFolder = dataFolder;
    m_databaseFilePath = databaseFilePath;
}

qint64 ServerHealthSampler::uptimeInMillis(qint64 nowUtcInMillis) const
{
    return qMax<qint64>(0, nowUtcInMillis - m_startedUtcInMillis);
}

ServerHealthSampler::DiskFigures ServerHealthSampler::diskFigures() const
{
    if (m_diskFigures)
        return *m_diskFigures;
    const QStorageInfo storage(m_dataFolder);
    if (!storage.isValid() || !storage.isReady())
        return DiskFigures();
    return DiskFigures{storage.bytesTotal(), storage.bytesAvailable()};
}

OmbrixServerHealth ServerHealthSampler::sample(qint64 nowUtcInMillis) const
{
    const DiskFigures disk = diskFigures();
    return OmbrixServerHealth(uptimeInMillis(nowUtcInMillis), nowUtcInMillis, disk.totalBytes, disk.freeBytes,
                              QFileInfo(m_databaseFilePath).size(), 0,
                              procKilobytes(QStringLiteral("/proc/meminfo"), "MemTotal"),
                              procKilobytes(QStringLiteral("/proc/meminfo"), "MemAvailable"),
                              procKilobytes(QStringLiteral("/proc/self/status"), "VmRSS"), 0.0, 0.0, 0.0, 0, 0, 0, 0);
}

} // namespace ombrix_server_impl
