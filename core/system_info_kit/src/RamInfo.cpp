/*
 * Carries three byte counts behind a null flag that the three-argument constructor clears, while
 * the reading itself is left to RamInfoFetcher.
 */
#include "RamInfo.h"

#include "impl/RamInfoFetcher.h"

RamInfo::RamInfo(qint64 systemTotalRamInBytes, qint64 systemFreeRamInBytes,
                 qint64 currentProcessRamUseInBytes)
    : m_isNull(false),
      m_systemTotalRamInBytes(systemTotalRamInBytes),
      m_systemFreeRamInBytes(systemFreeRamInBytes),
      m_currentProcessRamUseInBytes(currentProcessRamUseInBytes)
{
}

RamInfo RamInfo::fetch()
{
    return system_info_kit_impl::RamInfoFetcher::fetch();
}

QString RamInfo::toString() const
{
    // Without this branch a null object would print like one whose counts were read as 0.
    if (m_isNull)
        return QStringLiteral("RamInfo[Null]");
    return QLatin1String("RamInfo[m_systemTotalRamInBytes=") + QString::number(m_systemTotalRamInBytes)
           + QLatin1String(", m_systemFreeRamInBytes=") + QString::number(m_systemFreeRamInBytes)
           + QLatin1String(", m_currentProcessRamUseInBytes=")
           + QString::number(m_currentProcessRamUseInBytes) + QLatin1Char(']');
}
