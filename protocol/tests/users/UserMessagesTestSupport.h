#pragma once

#include "core/NetworkMessage.h"
#include "serialization/ArgList.h"
#include "testkit/ArgListBuilder.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>
#include <typeinfo>
#include <utility>

namespace users_test {

using client_server_protocol::NetworkMessage;

using testkit::Args;

// One message written through the envelope and read back through the factory.
struct RoundTripCase
{
    const char *name;
    std::shared_ptr<NetworkMessage> sent;
    int typeId;
    QString text; // exact debug text of the sent and of the received message
    bool trailingElementIgnored = true;
};

template <typename X, typename... A>
std::shared_ptr<NetworkMessage> make(A &&...args)
{
    return std::make_shared<X>(std::forward<A>(args)...);
}

inline void expectRoundTrip(const RoundTripCase &c)
{
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.sent->toString(), c.text);
    testkit::LogCapture log;
    std::unique_ptr<NetworkMessage> received(NetworkMessage::createFromByteArray(c.sent->toByteArray(false)));
    ASSERT_TRUE(received);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
    EXPECT_EQ(int(received->type().value()), c.typeId);
    EXPECT_EQ(typeid(*received), typeid(*c.sent));
    EXPECT_FALSE(received->isNull());
    EXPECT_EQ(received->toArgs(), c.sent->toArgs());
    EXPECT_EQ(received->toString(), c.text);
    const std::unique_ptr<NetworkMessage> copy(received->clone());
    EXPECT_EQ(typeid(*copy), typeid(*c.sent));
    EXPECT_EQ(copy->toArgs(), c.sent->toArgs());

    if (c.trailingElementIgnored) {
        const QByteArray longer = c.sent->toByteArray(false) + ArgList(Args().str(QStringLiteral("extra"))).data();
        const std::unique_ptr<NetworkMessage> withExtra(NetworkMessage::createFromByteArray(longer));
        ASSERT_TRUE(withExtra);
        EXPECT_EQ(withExtra->toArgs(), c.sent->toArgs());
    }
}

// The reader of one class, its null message and the log context of its failure line.
struct Reader
{
    std::function<std::unique_ptr<NetworkMessage>(const ArgList &)> read;
    std::function<std::unique_ptr<NetworkMessage>()> null;
    QString function;
};

template <typename X>
Reader readerOf()
{
    return {[](const ArgList &args) { return std::unique_ptr<NetworkMessage>(new X(X::fromArgs(args))); },
            [] { return std::unique_ptr<NetworkMessage>(new X()); }, QString::fromLatin1(X::kReaderFunction)};
}

// A list the reader must reject with exactly these critical lines (the last one in the
// reader's own log context) and without any of the secrets in any log line.
struct MalformedCase
{
    const char *name;
    Reader reader;
    ArgList args;
    QStringList criticals;
    QStringList secrets = {};
};

inline void expectRejected(const MalformedCase &c)
{
    SCOPED_TRACE(c.name);
    testkit::LogCapture log;
    const std::unique_ptr<NetworkMessage> message = c.reader.read(c.args);
    EXPECT_TRUE(message->isNull());
    EXPECT_EQ(message->toArgs(), c.reader.null()->toArgs());
    EXPECT_EQ(log.messages(QtCriticalMsg), c.criticals);
    const QList<testkit::LogCapture::Line> lines = log.lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().function, c.reader.function);
    for (const testkit::LogCapture::Line &line : lines) {
        for (const QString &secret : c.secrets)
            EXPECT_FALSE(line.message.contains(secret)) << line.message.toStdString();
    }
}

// Quoted as QDebug quotes a QString.
inline QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

inline QString wrongArgs(const QString &argsText)
{
    return QStringLiteral("Wrong args: ") + quoted(argsText);
}

} // namespace users_test
