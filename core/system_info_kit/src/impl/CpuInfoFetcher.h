#pragma once

#include "CpuInfo.h"

namespace system_info_kit_impl {

class CpuInfoFetcher
{
public:
    CpuInfoFetcher() = delete;

    // Reads "cpuinfo" of the given proc folder.
    static CpuInfo fetch(const QString &procPath = QStringLiteral("/proc"));
    // The processor name of a cpuinfo text: the fifth line after its ":" and one more byte.
    static QString parseCpuName(const QByteArray &cpuInfoText);
};

} // namespace system_info_kit_impl
