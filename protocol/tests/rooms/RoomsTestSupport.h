#pragma once

#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"
#include "testkit/ArgListBuilder.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <typeinfo>

namespace rooms_test {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

using testkit::Args;

// The uncompressed envelope, built without the message writer: the type as a
// little-endian 16-bit number, then the argument bytes.
inline QByteArray envelope(NetworkMessageType::Value type, const ArgList &args)
{
    QByteArray bytes;
    const quint16 value = quint16(type);
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
    return bytes + args.data();
}

// The standard reader failure line for an argument list.
inline QString wrongArgs(const ArgList &args)
{
    return QStringLiteral("Wrong args: \"") + args.toString() + QLatin1Char('"');
}

inline QString cannotCreate(NetworkMessageType::Value type)
{
    return QStringLiteral("Cannot create ") + NetworkMessageType(type).name() + QStringLiteral(" from QByteArray");
}

// A message written by its class and read back through the envelope and the factory.
struct RoundTrip
{
    std::shared_ptr<NetworkMessage> sent;
    NetworkMessageType::Value type;
    ArgList wire; // the arguments the writer must produce
    QString text; // the debug text of the received message
};

inline void checkRoundTrip(const RoundTrip &c)
{
    SCOPED_TRACE(NetworkMessageType(c.type).name().toStdString() + " " + c.text.toStdString());
    testkit::LogCapture log;
    EXPECT_EQ(c.sent->type(), c.type);
    EXPECT_EQ(c.sent->toArgs(), c.wire);

    const QByteArray bytes = c.sent->toByteArray(false);
    EXPECT_EQ(bytes, envelope(c.type, c.wire));
    std::unique_ptr<NetworkMessage> received(NetworkMessage::createFromByteArray(bytes));
    ASSERT_TRUE(received);
    const NetworkMessage &sentRef = *c.sent;
    const NetworkMessage &receivedRef = *received;
    EXPECT_EQ(typeid(receivedRef), typeid(sentRef));
    EXPECT_EQ(received->type(), c.type);
    EXPECT_FALSE(received->isNull());
    EXPECT_EQ(received->toArgs(), c.wire);
    EXPECT_EQ(received->toString(), c.text);

    // Compressed envelopes (large payloads) read the same.
    std::unique_ptr<NetworkMessage> decompressed(NetworkMessage::createFromByteArray(c.sent->toByteArray(true)));
    ASSERT_TRUE(decompressed);
    EXPECT_EQ(decompressed->toArgs(), c.wire);

    std::unique_ptr<NetworkMessage> copy(received->clone());
    ASSERT_TRUE(copy);
    const NetworkMessage &copyRef = *copy;
    EXPECT_EQ(typeid(copyRef), typeid(sentRef));
    EXPECT_EQ(copy->toArgs(), c.wire);
    EXPECT_EQ(copy->toString(), c.text);
    EXPECT_EQ(log.messages(), QStringList());
}

// Arguments as another peer may send them, read through the factory: the message is
// read (written back as `rewritten`, shown as `text`) with exactly the given critical
// lines, or, when `rewritten` is not set, refused with them.
struct Received
{
    NetworkMessageType::Value type;
    ArgList args;
    std::optional<ArgList> rewritten;
    QString text;
    QStringList criticalLines;
};

inline std::unique_ptr<NetworkMessage> checkReceived(const Received &c)
{
    SCOPED_TRACE(NetworkMessageType(c.type).name().toStdString() + " " + c.args.toString().toStdString());
    testkit::LogCapture log;
    std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(envelope(c.type, c.args)));
    if (c.rewritten) {
        EXPECT_TRUE(message);
        if (message) {
            EXPECT_EQ(message->type(), c.type);
            EXPECT_FALSE(message->isNull());
            EXPECT_EQ(message->toArgs(), *c.rewritten);
            EXPECT_EQ(message->toString(), c.text);
        }
        EXPECT_EQ(log.messages(QtCriticalMsg), c.criticalLines);
    } else {
        EXPECT_FALSE(message);
        EXPECT_EQ(log.messages(QtCriticalMsg), c.criticalLines + QStringList{cannotCreate(c.type)});
    }
    return message;
}

// A refused list whose only log line is the reader's standard one.
inline Received refused(NetworkMessageType::Value type, const ArgList &args)
{
    return Received{type, args, std::nullopt, QString(), {wrongArgs(args)}};
}

inline Received refused(NetworkMessageType::Value type, const ArgList &args, const QStringList &criticalLines)
{
    return Received{type, args, std::nullopt, QString(), criticalLines};
}

inline Received accepted(NetworkMessageType::Value type, const ArgList &args, const ArgList &rewritten,
                         const QString &text, const QStringList &criticalLines = {})
{
    return Received{type, args, rewritten, text, criticalLines};
}

} // namespace rooms_test
