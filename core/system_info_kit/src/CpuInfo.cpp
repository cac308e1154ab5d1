/*
 * Values passed in make a non-null CpuInfo, even with an empty name; fetch() hands over to
 * CpuInfoFetcher.
 */
#include "CpuInfo.h"

#include "impl/CpuInfoFetcher.h"

CpuInfo::CpuInfo(const QString &cpuName, bool isProcessBinaryTranslated)
    : m_isNull(false),
      m_cpuName(cpuName),
      m_isProcessBinaryTranslated(isProcessBinaryTranslated)
{
}

CpuInfo CpuInfo::fetch()
{
    return system_info_kit_impl::CpuInfoFetcher::fetch();
}
