/*
 * Converts a server health sample to and from a flat ArgList. The writer appends sixteen numbers
 * in a fixed order, and the reader takes them back in that order, accepting samples that end after
 * the fifteenth. Elements carry no names, so a new value can only go at the end without shifting
 * the others.
 */
#include "serializers/ServerHealthSerializer.h"

#include "serialization/ArgReader.h"

namespace client_server_protocol {

QByteArray ServerHealthSerializer::toByteArray(const OmbrixServerHealth &health)
{
    // No null form: a null sample travels as its zeros.
    ArgList args;
    args.appendInt64(health.serverUptimeInMillis());
    args.appendInt64(health.samplingTimestampInMillis());
    args.appendInt64(health.totalDiskSpaceInBytes());
    args.appendInt64(health.diskSpaceUsedByDatabaseInBytes());
    args.appendInt64(health.diskSpaceUsedByAttachmentsInBytes());
    args.appendInt64(health.totalRamInBytes());
    args.appendInt64(health.freeRamInBytes());
    args.appendInt64(health.ramUsedByCurrentProcessInBytes());
    // The three CPU loads are doubles between integer groups; the reader has to switch to
    // nextDouble at the same three positions.
    args.appendDouble(health.totalCpuUsageInPercents());
    args.appendDouble(health.cpuUsageByCurrentProcessInPercents());
    args.appendDouble(health.cpuUsageByMainThreadInPercents());
    args.appendInt32(health.tcpDataInputInBytesPerSecond());
    args.appendInt32(health.tcpDataOutputInBytesPerSecond());
    args.appendInt32(health.udpDataInputInBytesPerSecond());
    args.appendInt32(health.udpDataOutputInBytesPerSecond());
    // Free disk space travels last; readers take it as optional.
    args.appendInt64(health.freeDiskSpaceInBytes());
    return args.data();
}

bool ServerHealthSerializer::fromByteArray(const QByteArray &bytes, OmbrixServerHealth *health)
{
    // Empty bytes give a default sample, although toByteArray writes all its elements even for a
    // null one.
    if (bytes.isEmpty()) {
        *health = OmbrixServerHealth();
        return true;
    }
    ArgReader it(bytes);
    // Each element is read in its own statement because C++ does not fix the order in which
    // function arguments are evaluated; calls placed directly in the constructor could read the
    // elements in the wrong order.
    const qint64 serverUptimeInMillis = it.nextInt64();
    const qint64 samplingTimestampInMillis = it.nextInt64();
    const qint64 totalDiskSpaceInBytes = it.nextInt64();
    const qint64 diskSpaceUsedByDatabaseInBytes = it.nextInt64();
    const qint64 diskSpaceUsedByAttachmentsInBytes = it.nextInt64();
    const qint64 totalRamInBytes = it.nextInt64();
    const qint64 freeRamInBytes = it.nextInt64();
    const qint64 ramUsedByCurrentProcessInBytes = it.nextInt64();
    const double totalCpuUsageInPercents = it.nextDouble();
    const double cpuUsageByCurrentProcessInPercents = it.nextDouble();
    const double cpuUsageByMainThreadInPercents = it.nextDouble();
    const int tcpDataInputInBytesPerSecond = it.nextInt32();
    const int tcpDataOutputInBytesPerSecond = it.nextInt32();
    const int udpDataInputInBytesPerSecond = it.nextInt32();
    const int udpDataOutputInBytesPerSecond = it.nextInt32();
    // With fifteen elements hasNext() is false here and the value becomes -1, which keeps an
    // absent figure apart from a disk with 0 bytes free.
    const qint64 freeDiskSpaceInBytes = it.hasNext() ? it.nextInt64() : -1;
    // One check covers all the reads above, before *health is touched. The constructor takes free
    // disk space as its fourth argument although it was read last, and its neighbours are also
    // qint64, so a swap would compile unnoticed.
    if (it.hasError())
        return false;
    *health = OmbrixServerHealth(serverUptimeInMillis, samplingTimestampInMillis, totalDiskSpaceInBytes,
                                 freeDiskSpaceInBytes, diskSpaceUsedByDatabaseInBytes,
                                 diskSpaceUsedByAttachmentsInBytes, totalRamInBytes, freeRamInBytes,
                                 ramUsedByCurrentProcessInBytes, totalCpuUsageInPercents,
                                 cpuUsageByCurrentProcessInPercents, cpuUsageByMainThreadInPercents,
                                 tcpDataInputInBytesPerSecond, tcpDataOutputInBytesPerSecond,
                                 udpDataInputInBytesPerSecond, udpDataOutputInBytesPerSecond);
    return true;
}

} // namespace client_server_protocol
