/*
 * Wraps one connection count in a value that can be compared, serialized and printed.
 */
#pragma once

#include <QByteArray>
#include <QString>

// A server telemetry sample.
class TelemetrySnapshot
{
public:
    TelemetrySnapshot() = default;
    // Explicit, so that a bare int does not silently become a sample, for instance in a
    // comparison.
    explicit TelemetrySnapshot(int tcpConnectionCount) : m_tcpConnectionCount(tcpConnectionCount) {}

    int tcpConnectionCount() const { return m_tcpConnectionCount; }

    friend bool operator==(const TelemetrySnapshot &a, const TelemetrySnapshot &b)
    {
        return a.m_tcpConnectionCount == b.m_tcpConnectionCount;
    }
    friend bool operator!=(const TelemetrySnapshot &a, const TelemetrySnapshot &b) { return !(a == b); }

    // An ArgMap: key 0, Int32, the connection count.
    QByteArray toByteArray() const;
    static TelemetrySnapshot fromByteArray(const QByteArray &serializedForm);

    QString toString() const;

private:
    // The same 0 that fromByteArray() falls back to when the key is absent.
    int m_tcpConnectionCount = 0;
};
