#include "impl/TextMessageSerializer.h"

#include "impl/EntityListCodec.h"

namespace client_server_protocol {

namespace {

// Appends the messages while the list stays within the budget; returns how many fit.
qsizetype appendWithinBudget(const TextMessageSet &textMessages, int maxSerializedSize, ArgList *args)
{
    qsizetype index = 0;
    for (const TextMessage &textMessage : textMessages) {
        args->appendByteArray(TextMessageSerializer::toByteArray(textMessage));
        if (qint64(args->data().size()) > qint64(maxSerializedSize)) {
            args->removeLast();
            return index;
        }
        ++index;
    }
    return index;
}

} // namespace

QByteArray TextMessageSerializer::toByteArray(const TextMessage &textMessage)
{
    if (textMessage.isNull())
        return QByteArray();
    ArgList args;
    args.appendInt64(textMessage.textMessageId());
    args.appendInt64(textMessage.userId());
    args.appendInt64(textMessage.roomId());
    args.appendInt64(textMessage.parentTextMessageId());
    args.appendInt16(static_cast<short>(textMessage.textMessageType().value()));
    args.appendInt8(static_cast<signed char>(textMessage.textMarkupType().value()));
    args.appendString(textMessage.text());
    args.appendByteArray(textMessage.properties().toByteArray());
    args.appendInt64(textMessage.createdUtcMillis());
    args.appendInt64(textMessage.lastModifiedUtcMillis());
    return args.data();
}

bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessage *textMessage)
{
    if (bytes.isEmpty()) {
        *textMessage = TextMessage();
        return true;
    }
    ArgReader it(bytes);
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    const qint64 textMessageId = it.nextInt64();
    const qint64 userId = it.nextInt64();
    const qint64 roomId = it.nextInt64();
    const qint64 parentTextMessageId = it.nextInt64();
    const short textMessageType = it.nextInt16();
    const signed char textMarkupType = it.nextInt8();
    const QString text = it.nextString();
    const QByteArray properties = it.nextByteArray();
    const qint64 createdUtcMillis = it.nextInt64();
    const qint64 lastModifiedUtcMillis = it.nextInt64();
    if (it.hasError()) {
        qCritical() << it.errorText();
        return false;
    }
    *textMessage = TextMessage(textMessageId, userId, roomId, parentTextMessageId,
                               TextMessageType::fromInt(textMessageType), TextMarkupType::fromInt(textMarkupType), text,
                               TextMessageProperties::fromByteArray(properties), createdUtcMillis,
                               lastModifiedUtcMillis);
    return true;
}

QByteArray TextMessageSerializer::toByteArray(TextMessageSet textMessages, int maxSerializedSize, int *writtenCount)
{
    ArgList args;
    const qsizetype written = appendWithinBudget(textMessages, maxSerializedSize, &args);
    if (writtenCount)
        *writtenCount = int(written);
    return args.data();
}

void TextMessageSerializer::cropByMaxSerializedSize(int maxSerializedSize, TextMessageSet *textMessages)
{
    ArgList args;
    const qsizetype fitting = appendWithinBudget(*textMessages, maxSerializedSize, &args);
    if (fitting < textMessages->size())
        *textMessages = textMessages->mid(0, fitting);
}

bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessageSet *textMessages)
{
    QList<TextMessage> list;
    const auto readOne = [](const QByteArray &b, TextMessage *m) { return fromByteArray(b, m); };
    if (!client_server_protocol_impl::readEntityList<TextMessage>(bytes, &list, readOne))
        return false;
    *textMessages = TextMessageSet(list);
    return true;
}

} // namespace client_server_protocol
