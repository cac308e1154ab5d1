#pragma once

#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"
#include "testkit/ArgListBuilder.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <typeinfo>

namespace calls_admin_test {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

using testkit::Args;

// A message of any type with fixed arguments, written by the real envelope writer.
class RawMessage : public NetworkMessage
{
public:
    RawMessage(NetworkMessageType type, const ArgList &args) : NetworkMessage(type, false), m_args(args) {}
    ArgList toArgs() const override { return m_args; }
    QString toString() const override { return QStringLiteral("RawMessage"); }

private:
    ArgList m_args;
};

inline QByteArray envelope(NetworkMessageType type, const ArgList &args)
{
    return RawMessage(type, args).toByteArray(false);
}

// The reader's failure line for a list.
inline QString wrongArgs(const ArgList &args)
{
    return QStringLiteral("Wrong args: \"") + args.toString() + QLatin1Char('"');
}

inline QString cannotCreate(NetworkMessageType type)
{
    return QStringLiteral("Cannot create ") + type.name() + QStringLiteral(" from QByteArray");
}

// A message written by its class and read back through the envelope and the factory.
struct RoundTripCase
{
    const char *name;
    std::function<NetworkMessage *()> make;
    NetworkMessageType expectedType;
    ArgList expectedArgs; // what the peer sees on the wire
    QString expectedText;
};

inline void PrintTo(const RoundTripCase &c, std::ostream *out)
{
    *out << c.name;
}

inline void expectRoundTrip(const RoundTripCase &c)
{
    SCOPED_TRACE(c.name);
    std::unique_ptr<NetworkMessage> sent(c.make());
    EXPECT_EQ(sent->type(), c.expectedType);
    EXPECT_FALSE(sent->isNull());
    const QByteArray bytes = sent->toByteArray(false);
    EXPECT_EQ(bytes, envelope(c.expectedType, c.expectedArgs));
    EXPECT_EQ(sent->toString(), c.expectedText);

    testkit::LogCapture log;
    std::unique_ptr<NetworkMessage> received(NetworkMessage::createFromByteArray(bytes));
    ASSERT_TRUE(received);
    EXPECT_EQ(typeid(*received), typeid(*sent));
    EXPECT_EQ(received->type(), c.expectedType);
    EXPECT_FALSE(received->isNull());
    EXPECT_EQ(received->toArgs(), c.expectedArgs);
    EXPECT_EQ(received->toString(), c.expectedText);
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages(QtCriticalMsg).join('\n').toStdString();

    std::unique_ptr<NetworkMessage> copy(received->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(typeid(*copy), typeid(*sent));
    EXPECT_EQ(copy->toArgs(), c.expectedArgs);
    EXPECT_EQ(copy->toString(), c.expectedText);
}

// Arguments from the peer read through the factory: either a message with the
// expected debug text (and, when given, the expected arguments when written again), or
// no message; in both cases exactly the expected critical lines.
struct ReadCase
{
    const char *name;
    NetworkMessageType type;
    ArgList args;
    QString expectedText; // null: the factory gives no message
    QStringList expectedCriticals;
    std::optional<ArgList> expectedRewrite = std::nullopt;
};

inline void PrintTo(const ReadCase &c, std::ostream *out)
{
    *out << c.name;
}

inline void expectRead(const ReadCase &c)
{
    SCOPED_TRACE(c.name);
    testkit::LogCapture log;
    std::unique_ptr<NetworkMessage> received(NetworkMessage::createFromByteArray(envelope(c.type, c.args)));
    if (c.expectedText.isNull()) {
        EXPECT_FALSE(received);
    } else {
        ASSERT_TRUE(received);
        EXPECT_EQ(received->type(), c.type);
        EXPECT_FALSE(received->isNull());
        EXPECT_EQ(received->toString(), c.expectedText);
        if (c.expectedRewrite) {
            EXPECT_EQ(received->toArgs(), *c.expectedRewrite);
        }
    }
    EXPECT_EQ(log.messages(QtCriticalMsg), c.expectedCriticals);
}

// The critical lines that a call logs (for lines that belong to the entity records).
inline QStringList criticalsOf(const std::function<void()> &call)
{
    testkit::LogCapture log;
    call();
    return log.messages(QtCriticalMsg);
}

// The usual failure: the reader's line, then the factory's.
inline QStringList readFailure(NetworkMessageType type, const ArgList &args)
{
    return {wrongArgs(args), cannotCreate(type)};
}

} // namespace calls_admin_test
