/*
 * Combines the system's memory from meminfo with this process's resident pages from self/statm and
 * converts both to bytes. A file that cannot be opened makes the whole result null, while a number
 * that cannot be parsed becomes 0 in a non-null result.
 */
#include "impl/RamInfoFetcher.h"

#include "impl/ProcTextScanner.h"

#include <QDebug>
#include <QFile>

#include <unistd.h>

namespace system_info_kit_impl {

namespace {

// A product that does not fit counts as unreadable.
qint64 bytesOf(qint64 count, qint64 unit)
{
    qint64 bytes = 0;
    // With a unit of 1024, a count of 2^53 is the first to overflow, as 2^63 is one more than
    // qint64 holds.
    if (qMulOverflow(count, unit, &bytes))
        return 0;
    return bytes;
}

} // namespace

RamInfo RamInfoFetcher::fetch(const QString &procPath)
{
    // Static, so the system is asked once per process.
    static const qint64 memoryPageSizeInBytes = qint64(sysconf(_SC_PAGESIZE));

    const QString memInfoPath = procPath + QStringLiteral("/meminfo");
    QFile memInfo(memInfoPath);
    if (!memInfo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCritical().noquote() << QStringLiteral("Error open ") + memInfoPath;
        return RamInfo();
    }
    qint64 totalKiB = 0;
    qint64 freeKiB = 0;
    parseMemInfo(memInfo.readAll(), &totalKiB, &freeKiB);

    const QString statmPath = procPath + QStringLiteral("/self/statm");
    QFile statm(statmPath);
    if (!statm.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCritical().noquote() << QStringLiteral("Error open ") + statmPath;
        return RamInfo();
    }
    const qint64 residentPages = parseResidentPages(statm.readAll());

    return RamInfo(bytesOf(totalKiB, 1024), bytesOf(freeKiB, 1024),
                   bytesOf(residentPages, memoryPageSizeInBytes));
}

void RamInfoFetcher::parseMemInfo(const QByteArray &memInfoText, qint64 *totalKiB, qint64 *freeKiB)
{
    *totalKiB = 0;
    *freeKiB = 0;
    ProcTextScanner scanner(memInfoText);
    // The labels are skipped unchecked: "MemTotal: 16000 kB" followed by "MemFree: 4000 kB" gives
    // 16000 and 4000 purely by position.
    if (!scanner.skipWord() || !scanner.readInt64(totalKiB))
        return;
    // The rest of the first line may be empty (no unit); its line feed goes as white space.
    scanner.skipLine();
    scanner.skipSpace();
    if (!scanner.skipWord())
        return;
    scanner.readInt64(freeKiB);
}

qint64 RamInfoFetcher::parseResidentPages(const QByteArray &statmText)
{
    ProcTextScanner scanner(statmText);
    qint64 pages = 0;
    // For "2500 300 120" the 2500 is stepped over and 300 returned.
    if (scanner.skipUnsigned())
        scanner.readInt64(&pages);
    return pages;
}

} // namespace system_info_kit_impl
