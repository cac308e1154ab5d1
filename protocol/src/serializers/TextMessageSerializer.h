#pragma once

#include "TextMessage.h"
#include "TextMessageSet.h"

#include <QByteArray>

namespace client_server_protocol {

// Text messages inside message arguments; the set writer can stop at a byte budget.
class TextMessageSerializer
{
public:
    TextMessageSerializer() = delete;

    static QByteArray toByteArray(const TextMessage &textMessage);
    static bool fromByteArray(const QByteArray &bytes, TextMessage *textMessage);

    // The first messages of the set whose encoding fits in maxSerializedSize bytes; the
    // number written goes to *writtenCount when given.
    static QByteArray toByteArray(TextMessageSet textMessages, int maxSerializedSize, int *writtenCount);
    // Shortens the set to the messages that the budgeted writer would write.
    static void cropByMaxSerializedSize(int maxSerializedSize, TextMessageSet *textMessages);
    static bool fromByteArray(const QByteArray &bytes, TextMessageSet *textMessages);
};

} // namespace client_server_protocol
