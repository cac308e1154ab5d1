/*
 * Turns a telemetry sample into an ArgMap byte form and back, and into a text for logs. Writing
 * and reading share one key.
 */
#include "TelemetrySnapshot.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgMap.h"

#include <QDebug>

namespace {

// Part of the serialized form: after a change of this number, bytes written earlier would read
// back as 0 connections.
constexpr short TcpConnectionCountKey = 0;

} // namespace

QByteArray TelemetrySnapshot::toByteArray() const
{
    ArgMap map;
    map.insertInt32(TcpConnectionCountKey, m_tcpConnectionCount);
    return map.toByteArray();
}

TelemetrySnapshot TelemetrySnapshot::fromByteArray(const QByteArray &serializedForm)
{
    ArgMap map;
    // Bytes that do not parse are logged and give the default sample, which equals a real sample
    // of 0 connections.
    if (!ArgMap::fromByteArray(serializedForm, &map)) {
        qCritical() << "Wrong serializedTelemetrySnapshot format";
        return TelemetrySnapshot();
    }
    return TelemetrySnapshot(map.getInt32(TcpConnectionCountKey, 0));
}

QString TelemetrySnapshot::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_tcpConnectionCount"), QString::number(m_tcpConnectionCount));
    return helper.toString();
}
