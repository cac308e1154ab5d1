#pragma once

#include "OmbrixServerHealth.h"

#include <QString>

#include <optional>

namespace ombrix_server_impl {

// One health sample of the running server: uptime, the file system of the data folder,
// the database's size, the machine's and the process's memory. Processor load and data
// rates are not measured (0).
class ServerHealthSampler
{
public:
    struct DiskFigures
    {
        qint64 totalBytes = 0;
        // -1: not known.
        qint64 freeBytes = -1;
    };

    void start(qint64 nowUtcInMillis, const QString &dataFolder, const QString &databaseFilePath);
    qint64 uptimeInMillis(qint64 nowUtcInMillis) const;
    OmbrixServerHealth sample(qint64 nowUtcInMillis) const;

    // The data folder's file system as measured, unless figures are set (for tests).
    DiskFigures diskFigures() const;
    void setDiskFigures(const std::optional<DiskFigures> &figures) { m_diskFigures = figures; }

private:
    qint64 m_startedUtcInMillis = 0;
    QString m_dataFolder;
    QString m_databaseFilePath;
    std::optional<DiskFigures> m_diskFigures;
};

} // namespace ombrix_server_impl
