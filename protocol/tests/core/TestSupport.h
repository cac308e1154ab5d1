#pragma once

#include "core/NetworkMessage.h"
#include "core/Request.h"
#include "core/Response.h"
#include "testkit/ArgListBuilder.h"

#include <QByteArray>
#include <QString>

#include <ostream>

namespace protocol_test {

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A message of any type value with fixed argument bytes, for the envelope writer and
// for cloning of types that name no class.
class RawMessage : public client_server_protocol::NetworkMessage
{
public:
    RawMessage(client_server_protocol::NetworkMessageType type, const ArgList &args)
        : NetworkMessage(type, false), m_args(args)
    {
    }
    ArgList toArgs() const override { return m_args; }
    QString toString() const override { return QStringLiteral("RawMessage"); }

private:
    ArgList m_args;
};

class RawRequest : public client_server_protocol::Request
{
public:
    RawRequest(client_server_protocol::NetworkMessageType type, int requestId) : Request(type, requestId) {}
    ArgList toArgs() const override
    {
        ArgList args;
        args.appendInt32(m_requestId);
        return args;
    }
};

// An argument list whose encoding takes exactly `size` bytes (size >= 5): one ByteArray.
inline ArgList argsOfSize(int size)
{
    ArgList args;
    args.appendByteArray(QByteArray(size - 5, 'a'));
    return args;
}

} // namespace protocol_test
