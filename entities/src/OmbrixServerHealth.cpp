#include "OmbrixServerHealth.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

namespace {

QString toText(long long value)
{
    return QString::number(value);
}

QString toText(int value)
{
    return QString::number(value);
}

QString toText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

OmbrixServerHealth::OmbrixServerHealth(long long serverUptimeInMillis,
                                       long long samplingTimestampInMillis,
                                       long long totalDiskSpaceInBytes,
                                       long long freeDiskSpaceInBytes,
                                       long long diskSpaceUsedByDatabaseInBytes,
                                       long long diskSpaceUsedByAttachmentsInBytes,
                                       long long totalRamInBytes,
                                       long long freeRamInBytes,
                                       long long ramUsedByCurrentProcessInBytes,
                                       double totalCpuUsageInPercents,
                                       double cpuUsageByCurrentProcessInPercents,
                                       double cpuUsageByMainThreadInPercents,
                                       int tcpDataInputInBytesPerSecond,
                                       int tcpDataOutputInBytesPerSecond,
                                       int udpDataInputInBytesPerSecond,
                                       int udpDataOutputInBytesPerSecond)
    : m_isNull(false)
    , m_serverUptimeInMillis(serverUptimeInMillis)
    , m_samplingTimestampInMillis(samplingTimestampInMillis)
    , m_totalDiskSpaceInBytes(totalDiskSpaceInBytes)
    , m_freeDiskSpaceInBytes(freeDiskSpaceInBytes)
    , m_diskSpaceUsedByDatabaseInBytes(diskSpaceUsedByDatabaseInBytes)
    , m_diskSpaceUsedByAttachmentsInBytes(diskSpaceUsedByAttachmentsInBytes)
    , m_totalRamInBytes(totalRamInBytes)
    , m_freeRamInBytes(freeRamInBytes)
    , m_ramUsedByCurrentProcessInBytes(ramUsedByCurrentProcessInBytes)
    , m_totalCpuUsageInPercents(totalCpuUsageInPercents)
    , m_cpuUsageByCurrentProcessInPercents(cpuUsageByCurrentProcessInPercents)
    , m_cpuUsageByMainThreadInPercents(cpuUsageByMainThreadInPercents)
    , m_tcpDataInputInBytesPerSecond(tcpDataInputInBytesPerSecond)
    , m_tcpDataOutputInBytesPerSecond(tcpDataOutputInBytesPerSecond)
    , m_udpDataInputInBytesPerSecond(udpDataInputInBytesPerSecond)
    , m_udpDataOutputInBytesPerSecond(udpDataOutputInBytesPerSecond)
{
}

QString OmbrixServerHealth::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
#define OMBRIX_X(type, name) helper.append(QStringLiteral("m_" #name), toText(m_##name));
    OMBRIX_SERVER_HEALTH_FIELDS(OMBRIX_X)
#undef OMBRIX_X
    return helper.toString();
}
