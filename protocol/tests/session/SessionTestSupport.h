#pragma once

#include "core/NetworkMessage.h"
#include "core/Request.h"
#include "core/Response.h"
#include "testkit/ArgListBuilder.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <tuple>
#include <type_traits>
#include <typeinfo>

namespace session_test {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;
using client_server_protocol::Request;
using client_server_protocol::Response;

using testkit::Args;

// The first `count` elements of a list.
inline ArgList prefix(ArgList list, qint64 count)
{
    while (list.size() > count)
        list.removeLast();
    return list;
}

// "Wrong args: <list text>" as QDebug writes it.
inline QString wrongArgs(const ArgList &list)
{
    return QStringLiteral("Wrong args: \"") + list.toString() + QLatin1Char('"');
}

inline QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Every member of the field table, the null flag, the request id and the error are equal.
template <typename X>
bool sameFields(const X &a, const X &b)
{
    bool same = a.isNull() == b.isNull() && a.type() == b.type();
    if constexpr (std::is_base_of_v<Request, X>)
        same = same && a.requestId() == b.requestId();
    if constexpr (std::is_base_of_v<Response, X>)
        same = same && a.requestId() == b.requestId() && a.error() == b.error();
    if constexpr (requires { X::fields(); }) {
        std::apply([&](const auto &...field) { ((same = same && a.*(field.member) == b.*(field.member)), ...); },
                   X::fields());
    }
    return same;
}

// A message written through the envelope writer and read back through the factory.
struct RoundTripCase
{
    const char *name;
    std::function<void()> run;
};

template <typename X>
RoundTripCase roundTrip(const char *name, const X &sent, NetworkMessageType::Value type, const QString &text)
{
    return {name, [sent, type, text] {
                EXPECT_EQ(sent.type(), type);
                EXPECT_EQ(sent.toString(), text);
                std::unique_ptr<NetworkMessage> received(NetworkMessage::createFromByteArray(sent.toByteArray(false)));
                ASSERT_TRUE(received);
                const auto *read = dynamic_cast<const X *>(received.get());
                ASSERT_TRUE(read);
                EXPECT_EQ(read->type(), type);
                EXPECT_FALSE(read->isNull());
                EXPECT_TRUE(sameFields(*read, sent));
                EXPECT_EQ(read->toArgs(), sent.toArgs());
                EXPECT_EQ(read->toString(), text);
                std::unique_ptr<NetworkMessage> copy(read->clone());
                const auto *copied = dynamic_cast<const X *>(copy.get());
                ASSERT_TRUE(copied);
                EXPECT_TRUE(sameFields(*copied, *read));
            }};
}

inline void runAll(const std::vector<RoundTripCase> &cases)
{
    for (const RoundTripCase &c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

// An argument list that the class's reader refuses: the null message and exactly the
// expected critical lines, the last from the reader itself; `secret` appears in none.
struct MalformedCase
{
    const char *name;
    std::function<void()> run;
};

template <typename X>
MalformedCase malformed(const char *name, const ArgList &list, const QStringList &lines,
                        const QString &secret = QString())
{
    return {name, [list, lines, secret] {
                testkit::LogCapture log;
                const X message = X::fromArgs(list);
                EXPECT_TRUE(message.isNull());
                EXPECT_TRUE(sameFields(message, X()));
                EXPECT_EQ(log.messages(QtCriticalMsg), lines);
                const QList<testkit::LogCapture::Line> captured = log.lines();
                ASSERT_FALSE(captured.isEmpty());
                EXPECT_EQ(captured.last().function, QString::fromLatin1(X::kReaderFunction));
                if (!secret.isEmpty()) {
                    EXPECT_FALSE(log.anyContains(secret)) << "secret in a log line";
                }
            }};
}

template <typename X>
MalformedCase malformed(const char *name, const ArgList &list, const QString &line, const QString &secret = QString())
{
    return malformed<X>(name, list, QStringList{line}, secret);
}

inline void runAll(const std::vector<MalformedCase> &cases)
{
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

// Reads a list with the class's reader and expects a non-null message and no log line
// other than `lines`.
template <typename X>
X readQuietly(const ArgList &list, const QStringList &lines = {})
{
    testkit::LogCapture log;
    const X message = X::fromArgs(list);
    EXPECT_FALSE(message.isNull());
    EXPECT_EQ(log.messages(QtCriticalMsg), lines);
    return message;
}

} // namespace session_test
