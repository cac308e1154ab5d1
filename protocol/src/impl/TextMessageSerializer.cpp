/*
 * Turns text messages into bytes and back, one at a time or as a size-limited list. The
 * single-message writer and reader share one field order, and the list writer and the cropper both
 * use the same prefix helper, so they agree on how many messages fit a given limit. List reading
 * is left to the shared list codec, with this class as its element serializer.
 */
#include "serializers/TextMessageSerializer.h"

#include "impl/EntityListCodec.h"

namespace client_server_protocol {

namespace {

// Appends the messages while the list stays within the budget; returns how many fit.
qsizetype appendWithinBudget(const TextMessageSet &textMessages, int maxSerializedSize, ArgList *args)
{
    qsizetype index = 0;
    for (const TextMessage &textMessage : textMessages) {
        args->appendByteArray(TextMessageSerializer::toByteArray(textMessage));
        // The message is appended first and measured afterwards, so the limit covers the whole
        // list and not one element. If the sizes after each append are 40, 80 and 120 with a limit
        // of 100, the third is taken back and 2 is returned. A size equal to the limit still fits.
        if (qint64(args->data().size()) > qint64(maxSerializedSize)) {
            args->removeLast();
            // Stops at the first overflow without trying later, smaller messages, so the result is
            // a gapless prefix.
            return index;
        }
        ++index;
    }
    return index;
}

} // namespace

QByteArray TextMessageSerializer::toByteArray(const TextMessage &textMessage)
{
    // A null message becomes an empty array, which the list writer still appends and counts.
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
    return client_server_protocol_impl::readEntity(
        bytes, textMessage,
        [](qint64 textMessageId, qint64 userId, qint64 roomId, qint64 parentTextMessageId, qint16 textMessageType,
           qint8 textMarkupType, const QString &text, const QByteArray &properties, qint64 createdUtcMillis,
           qint64 lastModifiedUtcMillis) {
            return TextMessage(textMessageId, userId, roomId, parentTextMessageId,
                               TextMessageType::fromInt(textMessageType), TextMarkupType::fromInt(textMarkupType),
                               text, TextMessageProperties::fromByteArray(properties), createdUtcMillis,
                               lastModifiedUtcMillis);
        });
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
    // Keeps only the leading messages in set order; when all of them fit, the set is left
    // untouched.
    if (fitting < textMessages->size())
        *textMessages = textMessages->mid(0, fitting);
}

bool TextMessageSerializer::fromByteArray(const QByteArray &bytes, TextMessageSet *textMessages)
{
    return client_server_protocol_impl::readEntityList<TextMessageSerializer, TextMessage>(bytes, textMessages);
}

} // namespace client_server_protocol
