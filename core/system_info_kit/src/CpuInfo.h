#pragma once

#include <QString>

// The processor the client runs on.
class CpuInfo
{
public:
    CpuInfo() = default;
    CpuInfo(const QString &cpuName, bool isProcessBinaryTranslated);

    // Read from "/proc/cpuinfo"; null when it cannot be opened.
    static CpuInfo fetch();

    bool isNull() const { return m_isNull; }
    QString cpuName() const { return m_cpuName; }
    bool isProcessBinaryTranslated() const { return m_isProcessBinaryTranslated; }

    bool operator==(const CpuInfo &other) const = default;

private:
    bool m_isNull = true;
    QString m_cpuName;
    bool m_isProcessBinaryTranslated = false;
};
