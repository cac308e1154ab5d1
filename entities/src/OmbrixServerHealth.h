/*
 * Describes one health sample with a single field list that is expanded several times: into the
 * constructor's initializers, the getters and the data members. Each use defines OMBRIX_X, expands
 * the list and undefines it again, so that the next can give it another meaning. A default object
 * is null; one built from values is not, even if they are all zero.
 */
#pragma once

#include <QString>

// The fields of a server health sample in order: X(type, name).
#define OMBRIX_SERVER_HEALTH_FIELDS(X) \
    X(long long, serverUptimeInMillis) \
    X(long long, samplingTimestampInMillis) \
    X(long long, totalDiskSpaceInBytes) \
    X(long long, freeDiskSpaceInBytes) \
    X(long long, diskSpaceUsedByDatabaseInBytes) \
    X(long long, diskSpaceUsedByAttachmentsInBytes) \
    X(long long, totalRamInBytes) \
    X(long long, freeRamInBytes) \
    X(long long, ramUsedByCurrentProcessInBytes) \
    X(double, totalCpuUsageInPercents) \
    X(double, cpuUsageByCurrentProcessInPercents) \
    X(double, cpuUsageByMainThreadInPercents) \
    X(int, tcpDataInputInBytesPerSecond) \
    X(int, tcpDataOutputInBytesPerSecond) \
    X(int, udpDataInputInBytesPerSecond) \
    X(int, udpDataOutputInBytesPerSecond)

// One sample of the server's health as the server reports it.
class OmbrixServerHealth
{
public:
    OmbrixServerHealth() = default;
    // Written by hand, so the parameter names must equal those in the field list. Neighbours share
    // a type, so the compiler does not notice two swapped arguments.
    OmbrixServerHealth(long long serverUptimeInMillis,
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
#define OMBRIX_X(type, name) , m_##name(name)
        OMBRIX_SERVER_HEALTH_FIELDS(OMBRIX_X)
#undef OMBRIX_X
    {
    }

    bool isNull() const { return m_isNull; }
// Makes a getter with the bare field name. In the constructor the parameter of the same name hides
// it, so m_##name(name) takes the parameter.
#define OMBRIX_X(type, name) \
    type name() const { return m_##name; }
    OMBRIX_SERVER_HEALTH_FIELDS(OMBRIX_X)
#undef OMBRIX_X

    QString toString() const;

private:
    bool m_isNull = true;
// The 0 converts to each of the three field types, so every field of a null sample reads as zero.
#define OMBRIX_X(type, name) type m_##name = 0;
    OMBRIX_SERVER_HEALTH_FIELDS(OMBRIX_X)
#undef OMBRIX_X
};
