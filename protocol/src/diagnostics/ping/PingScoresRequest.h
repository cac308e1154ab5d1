#pragma once

#include "PingScore.h"
#include "core/Message.h"

#include <QMultiMap>

namespace client_server_protocol {

// Asks for the latency and jitter scores.
class PingScoresRequest : public Message<PingScoresRequest, Request>
{
    OMBRIX_MESSAGE(PingScoresRequest)

public:
    PingScoresRequest() = default;
    explicit PingScoresRequest(int requestId) : Message(requestId) {}
};

// Scores per 64-bit id, in one ByteArray of 12-byte records; no error element.
class PingScoresResponse : public Message<PingScoresResponse, Response>
{
    OMBRIX_MESSAGE(PingScoresResponse)

public:
    using PingScores = QMultiMap<qint64, PingScore>;

    static constexpr bool kErrorOnWire = false;

    PingScoresResponse() = default;
    PingScoresResponse(int requestId, const PingScores &pingScores)
        : Message(requestId, ResponseError()), m_pingScores(pingScores)
    {
    }

    const PingScores &pingScores() const { return m_pingScores; }

    // Records of Int64 id, Int16 latency and Int16 jitter, little-endian, without a
    // count: ids ascending, the scores of one id in the map's order.
    static QByteArray toByteArray(const PingScores &pingScores);
    // Reads whole records while 12 bytes remain; a shorter rest is ignored. A record
    // goes before the scores already read under its id. Never fails.
    static PingScores fromByteArray(const QByteArray &bytes);

    // One entry per score, labelled with its id.
    QString toString() const override;

    ArgList toArgs() const override
    {
        ArgList args;
        args.appendInt32(m_requestId);
        args.appendByteArray(toByteArray(m_pingScores));
        return args;
    }

    static PingScoresResponse fromArgs(const ArgList &args)
    {
        int requestId = 0;
        QByteArray bytes;
        if (!args.getInt32(0, &requestId) || !args.getByteArray(1, &bytes)) {
            logReadFailure(args, ArgReader(args));
            return PingScoresResponse();
        }
        return PingScoresResponse(requestId, fromByteArray(bytes));
    }

private:
    PingScores m_pingScores;
};

} // namespace client_server_protocol
