// The message envelope reader and the message factory over arbitrary bytes: reading
// must refuse or accept without faults, and every accepted message must survive a
// write and a second read (plain and compressed) and a clone unchanged. The ping score
// and ping time responses read lists kept under one user id in reverse order, so they
// come back unchanged only after two round trips.
#include "core/NetworkMessage.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void ignoreMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

using client_server_protocol::NetworkMessage;
using client_server_protocol::NetworkMessageType;

bool readsListsReversed(NetworkMessageType type)
{
    return type == NetworkMessageType::PingScoresResponse || type == NetworkMessageType::PingTimesResponse;
}

std::unique_ptr<NetworkMessage> roundTrip(const NetworkMessage &message, bool allowCompression)
{
    return std::unique_ptr<NetworkMessage>(NetworkMessage::createFromByteArray(message.toByteArray(allowCompression)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(ignoreMessage), true);
    (void)quiet;

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto type = NetworkMessage::type(bytes);
    std::unique_ptr<NetworkMessage> message(NetworkMessage::createFromByteArray(bytes));
    if (!message)
        return 0;
    check(message->type() == type);
    check(!message->isNull());
    (void)message->toString();

    const ArgList args = message->toArgs();
    for (bool allowCompression : {false, true}) {
        const std::unique_ptr<NetworkMessage> again = roundTrip(*message, allowCompression);
        check(again != nullptr);
        check(again->type() == message->type());
        if (readsListsReversed(message->type())) {
            const std::unique_ptr<NetworkMessage> twice = roundTrip(*again, allowCompression);
            check(twice != nullptr);
            check(twice->toArgs() == args);
        } else {
            check(again->toArgs() == args);
        }
    }
    std::unique_ptr<NetworkMessage> copy(message->clone());
    check(copy != nullptr);
    check(copy->toArgs() == args);
    check(copy->toString() == message->toString());
    return 0;
}
