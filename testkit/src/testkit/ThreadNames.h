#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace testkit {

// Threads of this process whose system name starts with the prefix (names are cut to 15
// bytes), read from /proc: for waiting until fire-and-forget threads are gone.
inline int threadCount(const QByteArray &namePrefix)
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith(namePrefix.left(15)))
            ++count;
    }
    return count;
}

} // namespace testkit
