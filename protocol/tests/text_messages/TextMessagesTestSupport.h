#pragma once

#include "Attachment.h"
#include "TextMessage.h"
#include "core/NetworkMessage.h"
#include "core/NetworkMessageType.h"
#include "serialization/ArgList.h"
#include "testkit/ArgListBuilder.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDebug>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <functional>
#include <memory>
#include <ostream>
#include <typeinfo>

namespace text_messages_test {

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

using testkit::Args;

// Little-endian signed 64-bit values, packed by hand.
inline QByteArray le64(std::initializer_list<qint64> values)
{
    QByteArray bytes;
    for (const qint64 value : values) {
        const quint64 u = quint64(value);
        for (int shift = 0; shift < 64; shift += 8)
            bytes.append(char((u >> shift) & 0xff));
    }
    return bytes;
}

// A text message with every field set.
inline TextMessage sampleTextMessage(qint64 textMessageId = 42, const QString &text = QStringLiteral("Fix **it**"))
{
    TextMessageProperties properties;
    properties.setPriority(TextMessagePriority::High);
    return TextMessage(textMessageId, 3, 5, 0, TextMessageType::Issue, TextMarkupType::TextMarkdown, text, properties,
                       1000, 2000);
}

inline Attachment sampleAttachment(qint64 attachmentId = 11)
{
    return Attachment(attachmentId, 42, 5, AttachmentState::ReadyForDownloadFromServerToClient,
                      QStringLiteral("a.png"), 1234, QByteArray(20, '\x5a'), AttachmentProperties(true), 1000, 2000);
}

// The debug text of a response without error, up to its own members.
inline QString noErrorHead(const char *className, int requestId)
{
    return QString::fromLatin1(className) + QStringLiteral("[m_requestId=") + QString::number(requestId)
        + QStringLiteral(", m_error=ResponseError[m_errorCode=0, m_errorText=]");
}

// The critical line of a reader that fails on the list.
inline QString wrongArgs(const ArgList &args)
{
    QString line;
    QDebug(&line) << "Wrong args:" << args.toString();
    return line.trimmed(); // the log handler gets no trailing space

}

// One message with its expected wire form and debug text.
struct RoundTrip
{
    int typeId;
    std::shared_ptr<NetworkMessage> sent;
    ArgList wire;
    QString text;
};

struct RoundTripCase
{
    const char *name;
    std::function<RoundTrip()> build;
};

inline std::ostream &operator<<(std::ostream &out, const RoundTripCase &c)
{
    return out << c.name;
}

// Writes the message into an envelope (plain and compressed where allowed), reads it
// through the factory and compares type, class, wire form and debug text; the clone of
// what was read must be the same.
inline void checkRoundTrip(const RoundTrip &c)
{
    ASSERT_TRUE(c.sent);
    EXPECT_EQ(int(c.sent->type().value()), c.typeId);
    EXPECT_EQ(c.sent->toArgs(), c.wire);
    EXPECT_EQ(c.sent->toString(), c.text);
    for (const bool allowCompression : {false, true}) {
        SCOPED_TRACE(allowCompression ? "compressed" : "plain");
        testkit::LogCapture log;
        std::unique_ptr<NetworkMessage> received(
            NetworkMessage::createFromByteArray(c.sent->toByteArray(allowCompression)));
        ASSERT_TRUE(received);
        std::unique_ptr<NetworkMessage> copy(received->clone());
        for (const NetworkMessage *m : {received.get(), copy.get()}) {
            ASSERT_TRUE(m);
            EXPECT_EQ(typeid(*m), typeid(*c.sent));
            EXPECT_EQ(int(m->type().value()), c.typeId);
            EXPECT_FALSE(m->isNull());
            EXPECT_EQ(m->toArgs(), c.wire);
            if (!c.sent->isNull()) {
                EXPECT_EQ(m->toString(), c.text);
            }
        }
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList());
    }
}

// One input for a reader: the list, whether the read message is null, the exact
// critical lines, and (for non-null results) the debug text.
struct ReadCase
{
    const char *name;
    std::function<std::unique_ptr<NetworkMessage>(const ArgList &)> read;
    ArgList input;
    bool isNull;
    QStringList criticals;
    QString text = QString();
};

inline std::ostream &operator<<(std::ostream &out, const ReadCase &c)
{
    return out << c.name;
}

template <typename X>
std::function<std::unique_ptr<NetworkMessage>(const ArgList &)> reader()
{
    return [](const ArgList &args) { return std::unique_ptr<NetworkMessage>(new X(X::fromArgs(args))); };
}

inline void checkRead(const ReadCase &c)
{
    testkit::LogCapture log;
    const std::unique_ptr<NetworkMessage> message = c.read(c.input);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->isNull(), c.isNull);
    EXPECT_EQ(log.messages(QtCriticalMsg), c.criticals);
    if (!c.text.isEmpty()) {
        EXPECT_EQ(message->toString(), c.text);
    }
}

// Names parameterised tests after their rows.
struct CaseName
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};

} // namespace text_messages_test
