#pragma once

#include <QString>

// System memory and this process's resident memory, in bytes.
class RamInfo
{
public:
    RamInfo() = default;
    RamInfo(qint64 systemTotalRamInBytes, qint64 systemFreeRamInBytes,
            qint64 currentProcessRamUseInBytes);

    // Read from "/proc/meminfo" and "/proc/self/statm"; null when one cannot be opened.
    static RamInfo fetch();

    bool isNull() const { return m_isNull; }
    qint64 systemTotalRamInBytes() const { return m_systemTotalRamInBytes; }
    qint64 systemFreeRamInBytes() const { return m_systemFreeRamInBytes; }
    qint64 currentProcessRamUseInBytes() const { return m_currentProcessRamUseInBytes; }

    bool operator==(const RamInfo &other) const = default;

    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_systemTotalRamInBytes = 0;
    qint64 m_systemFreeRamInBytes = 0;
    qint64 m_currentProcessRamUseInBytes = 0;
};
