#pragma once

#include "RamInfo.h"

namespace system_info_kit_impl {

class RamInfoFetcher
{
public:
    RamInfoFetcher() = delete;

    // Reads "meminfo" and "self/statm" of the given proc folder.
    static RamInfo fetch(const QString &procPath = QStringLiteral("/proc"));
    // Total and free memory of the first two meminfo lines, in KiB; a number that
    // cannot be read stays 0.
    static void parseMemInfo(const QByteArray &memInfoText, qint64 *totalKiB, qint64 *freeKiB);
    // The resident page count, the second number of statm; 0 when it cannot be read.
    static qint64 parseResidentPages(const QByteArray &statmText);
};

} // namespace system_info_kit_impl
