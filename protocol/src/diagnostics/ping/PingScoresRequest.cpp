/*
 * Converts ping scores between a multimap and a flat array of fixed-size records, and lists them
 * as debug text. Writer and reader must keep the same field order and widths, since the bytes hold
 * neither a count nor a type mark.
 */
#include "diagnostics/ping/PingScoresRequest.h"

#include "serialization/ByteArrayReader.h"
#include "serialization/ByteArrayWriter.h"

namespace client_server_protocol {

namespace {
// 8 bytes of id, 2 of latency and 2 of jitter; it has to change together with the record.
constexpr qint64 kRecordSize = 12;
}

QByteArray PingScoresResponse::toByteArray(const PingScores &pingScores)
{
    ByteArrayWriter writer;
    for (auto it = pingScores.cbegin(); it != pingScores.cend(); ++it) {
        writer.writeInt64(it.key());
        writer.writeInt16(it.value().latencyInMillis());
        writer.writeInt16(it.value().jitterInMillis());
    }
    return writer.data();
}

PingScoresResponse::PingScores PingScoresResponse::fromByteArray(const QByteArray &bytes)
{
    PingScores pingScores;
    ByteArrayReader reader(&bytes);
    // 30 bytes give two records and leave the last 6 unread.
    while (reader.bytesLeft() >= kRecordSize) {
        const qint64 id = reader.readInt64();
        const short latency = reader.readInt16();
        const short jitter = reader.readInt16();
        // insert keeps the scores already stored under this id, where replace would overwrite one.
        pingScores.insert(id, PingScore(latency, jitter));
    }
    return pingScores;
}

QString PingScoresResponse::toString() const
{
    ToStringHelper helper(NetworkMessageType(kType).name(), Response::toString());
    for (auto it = m_pingScores.cbegin(); it != m_pingScores.cend(); ++it)
        helper.append(QString::number(it.key()), it.value().toString());
    return helper.toString();
}

} // namespace client_server_protocol
