#pragma once

#include <QString>

// A snapshot of one transfer: bytes done, bytes total, measured speed.
class DataProcessingProgressInfo
{
public:
    DataProcessingProgressInfo() = default;
    DataProcessingProgressInfo(qint64 bytesDone, qint64 bytesTotal, qint64 bytesPerSecond);

    bool isNull() const { return m_isNull; }
    qint64 bytesDone() const { return m_bytesDone; }
    qint64 bytesTotal() const { return m_bytesTotal; }
    qint64 bytesPerSecond() const { return m_bytesPerSecond; }

    // Done / total in 0..1; 0 for a total of 0.
    double progress() const;
    // -1 when unknown.
    qint64 timeLeftInSeconds() const;
    // "2 minutes"; null when unknown.
    QString timeLeftFormatted() const;
    // "1.50MB/s - 10.0MB of 100MB, 1 minute left"; null for a null info.
    QString toFormattedString() const;
    QString toString() const;

private:
    bool m_isNull = true;
    qint64 m_bytesDone = 0;
    qint64 m_bytesTotal = 0;
    qint64 m_bytesPerSecond = 0;
};
