/*
 * Encodes and decodes the comment counts of a page as a nested list, and rebuilds the whole
 * response from its six elements. The counts travel as bytes inside the outer list, so fromArgs
 * first takes them out and then hands them to fromByteArray.
 */
#include "text_message/pagination/TextMessagesInRoomResponse.h"

namespace client_server_protocol {

QByteArray TextMessagesInRoomResponse::toByteArray(const QMap<qint64, int> &commentCountByMessageId)
{
    ArgList args;
    args.appendInt32(int(commentCountByMessageId.size()));
    // The map is walked in ascending id order. The counts {7: 2, 9: 0} become the list 2, 7, 2, 9,
    // 0.
    for (auto it = commentCountByMessageId.cbegin(); it != commentCountByMessageId.cend(); ++it) {
        args.appendInt64(it.key());
        args.appendInt32(it.value());
    }
    return args.data();
}

bool TextMessagesInRoomResponse::fromByteArray(const QByteArray &bytes, QMap<qint64, int> *commentCountByMessageId)
{
    ArgList args;
    int count = 0;
    if (!ArgList::fromByteArray(bytes, &args) || !args.getInt32(0, &count) || count < 0)
        return false;
    // The count cannot promise more pairs than the list holds.
    if (qint64(count) > (args.size() - 1) / 2)
        return false;
    // Filled aside, so that the caller's map stays unchanged when a later pair fails to read. A
    // repeated id keeps its last count.
    QMap<qint64, int> map;
    for (qint64 i = 0; i < count; ++i) {
        long long textMessageId = 0;
        int commentCount = 0;
        if (!args.getInt64(2 * i + 1, &textMessageId) || !args.getInt32(2 * i + 2, &commentCount))
            return false;
        map.insert(textMessageId, commentCount);
    }
    *commentCountByMessageId = map;
    return true;
}

TextMessagesInRoomResponse TextMessagesInRoomResponse::fromArgs(const ArgList &args)
{
    int requestId = 0;
    long long roomId = 0;
    long long parentMessageId = 0;
    QByteArray textMessageBytes;
    QByteArray attachmentBytes;
    QByteArray commentCountBytes;
    TextMessageSet textMessages;
    AttachmentSet attachments;
    QMap<qint64, int> commentCounts;
    // Evaluation stops at the first failure, and a failed read and a failed decode both end in the
    // same log call and the null message.
    if (!args.getInt32(0, &requestId) || !args.getInt64(1, &roomId) || !args.getInt64(2, &parentMessageId)
        || !args.getByteArray(3, &textMessageBytes) || !args.getByteArray(4, &attachmentBytes)
        || !args.getByteArray(5, &commentCountBytes) || !TextMessageSerializer::fromByteArray(textMessageBytes, &textMessages)
        || !AttachmentSerializer::fromByteArray(attachmentBytes, &attachments)
        || !fromByteArray(commentCountBytes, &commentCounts)) {
        logReadFailure(args, ArgReader(args));
        return TextMessagesInRoomResponse();
    }
    return TextMessagesInRoomResponse(requestId, roomId, parentMessageId, textMessages, attachments, commentCounts);
}

} // namespace client_server_protocol
